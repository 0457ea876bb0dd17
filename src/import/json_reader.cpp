/*
 * Turns the library's parse events into rows of names and cells, handing each object on as soon as
 * it closes. RecordEvents counts the open arrays and objects: a record stands at depth 2 in an
 * array's input and at depth 1 on a line of JSON Lines. An entry that is not an object is told as
 * a problem and reading goes on; a syntax error or a wrong outermost value ends it.
 */
#include "import/json_reader.hpp"

#include <cstdint>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tallix {

namespace {

using Json = nlohmann::json;

// The library's "[json.exception.parse_error.101] parse error at line 2, column 5: syntax error
// ..." as "NAME:2:5" and "syntax error ..."; `line`, where given, stands for the library's.
std::pair<std::string, std::string> syntax_problem(const std::string& message,
                                                   const std::string& name,
                                                   const std::string& line = "") {
  const std::size_t at = message.find(" at line ");
  const std::size_t column = message.find(", column ", at);
  const std::size_t text = message.find(": ", column);
  // A find that starts at npos fails too, so one test after the three searches covers them all;
  // the message then goes out whole.
  if (at == std::string::npos || column == std::string::npos || text == std::string::npos)
    return {name, message};
  const std::string own_line = line.empty() ? message.substr(at + 9, column - at - 9) : line;
  return {name + ":" + own_line + ":" + message.substr(column + 9, text - column - 9),
          message.substr(text + 2)};
}

// The events of the records of an array, or of the one record of a line of JSON Lines (`line`
// its number).
class RecordEvents {
 public:
  RecordEvents(const std::string& name, std::optional<std::int64_t> line, const RecordSink& record,
               const ProblemSink& problem)
      : record_depth_(line ? 1 : 2), name_(name), line_(line), record_(record), problem_(problem) {}

  bool null() { return value({InputCell::Kind::null, "null", 0}); }
  bool boolean(bool b) { return value({InputCell::Kind::other, b ? "true" : "false", 0}); }
  bool number_integer(std::int64_t n) { return value({InputCell::Kind::integer, {}, n}); }
  bool number_unsigned(std::uint64_t n) {
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return value({InputCell::Kind::integer, {}, static_cast<std::int64_t>(n)});
    return value({InputCell::Kind::other, std::to_string(n), 0});
  }
  bool number_float(double, const std::string& text) {
    return value({InputCell::Kind::other, text, 0});
  }
  bool string(std::string& text) { return value({InputCell::Kind::text, std::move(text), 0}); }
  bool binary(Json::binary_t&) { return value({InputCell::Kind::other, "binary", 0}); }
  bool key(std::string& name) {
    // Keys inside nested objects come at a greater depth and are left out, so that names_ and
    // cells_ stay in step.
    if (depth_ == record_depth_) names_.push_back(std::move(name));
    return true;
  }
  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    // The library sees each line of JSON Lines as an input of its own and counts from 1, so the
    // line's real number is put in.
    const auto [where, what] =
        syntax_problem(error.what(), name_, line_ ? std::to_string(*line_) : "");
    problem_(where, what, what);
    return false;
  }

 private:
  // A value where a record's member, a record or the array stands.
  bool value(InputCell cell) {
    if (depth_ == record_depth_) {
      cells_.push_back(std::move(cell));
    } else if (depth_ == record_depth_ - 1) {
      problem_(where_(), "not an object", "not an object");
      // Counted only after where_() has named this entry, as that adds one to the records already
      // past.
      ++records_;
    } else if (depth_ < record_depth_ - 1) {
      return outer_problem();
    }
    return true;
  }

  bool open(bool object) {
    // An object at depth 0 is refused where an array is expected (0 < 1), while in JSON Lines (0 <
    // 0) it opens as the record.
    if (depth_ < record_depth_ - 1 && object) return outer_problem();
    ++depth_;
    if (depth_ == record_depth_ && object) {
      names_.clear();
      cells_.clear();
    } else if (depth_ == record_depth_) {
      problem_(where_(), "not an object", "not an object");
      nested_in_ = depth_;
    } else if (depth_ == record_depth_ + 1) {
      // Stands for the whole nested value: {"a":1,"b":[2,3]} gives two cells, the second "an
      // array", and value() passes over 2 and 3, a level deeper.
      cells_.push_back({InputCell::Kind::other, object ? "an object" : "an array", 0});
    }
    return true;
  }

  bool close() {
    if (depth_ == record_depth_) {
      // An array in a record's place was told by open() already; its cells go nowhere, but it
      // counts as a record.
      if (nested_in_ != depth_) record_(names_, cells_, where_());
      nested_in_ = 0;
      ++records_;
    }
    --depth_;
    return true;
  }

  std::string where_() const {
    if (line_) return name_ + ":" + std::to_string(*line_);
    return name_ + ": record " + std::to_string(records_ + 1);
  }

  bool outer_problem() {
    const std::string what = record_depth_ == 1 ? "not an object" : "not an array of objects";
    problem_(where_(), what, what);
    return false;
  }

  int record_depth_;
  const std::string& name_;
  std::optional<std::int64_t> line_;
  const RecordSink& record_;
  const ProblemSink& problem_;
  int depth_ = 0;
  int nested_in_ = 0;  // the depth of a record that is an array, skipped
  std::vector<std::string> names_;
  std::vector<InputCell> cells_;
  std::int64_t records_ = 0;
};

}  // namespace

void read_json_array(std::streambuf& in, const std::string& name, const RecordSink& record,
                     const ProblemSink& problem) {
  RecordEvents events(name, std::nullopt, record, problem);
  std::istream stream(&in);
  Json::sax_parse(stream, &events);
}

void read_json_lines(std::streambuf& in, const std::string& name, const RecordSink& record,
                     const ProblemSink& problem) {
  std::int64_t line_number = 0;
  std::string line;
  // sgetc looks without taking, so a newline at the very end of the input starts no further line.
  for (int c = in.sgetc(); c != std::streambuf::traits_type::eof(); c = in.sgetc()) {
    ++line_number;
    line.clear();
    for (c = in.sbumpc(); c != '\n' && c != std::streambuf::traits_type::eof(); c = in.sbumpc())
      line += static_cast<char>(c);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    RecordEvents events(name, line_number, record, problem);
    // False means a syntax error here; a line such as 5 or [] is told as a problem and the next
    // one is read. Text after a line's object is noticed only once that object has been handed on
    // to `record`.
    if (!Json::sax_parse(line, &events)) return;
  }
}

}  // namespace tallix
