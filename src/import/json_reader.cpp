#include "import/json_reader.hpp"

#include <array>
#include <cstdint>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tallix {

namespace {

using Json = nlohmann::json;
constexpr int end_of_input = std::streambuf::traits_type::eof();

// White space and brackets between two values: a few bytes in an export, some tens where a tool
// has indented it.
constexpr std::size_t most_between_values = 256;

// The text on its way to the library, ended early where what the library holds of it would grow
// past a day's need (it keeps every byte from the start of one value to the next: a string or a
// number longer than any of a day's, or too much between two values, brackets and blanks), and
// at a NUL byte, where the library would end as at the end of the text; for JSON Lines, also at
// the end of each line. The input is read in chunks and handed on where it lies, not copied.
class JsonGate final : public std::streambuf {
 public:
  JsonGate(std::streambuf& in, bool lines) : in_(in), lines_(lines) {}

  // What ended the text early, or "".
  const std::string& problem() const { return problem_; }
  // Where, as "LINE:COLUMN" of the text given to the library.
  std::string position() const { return std::to_string(line_) + ":" + std::to_string(column_); }
  // JSON Lines: on to the next line that is not blank, its number counted in `line`; false at
  // the end of the input.
  bool next_line(std::int64_t& line) {
    restart();
    for (;;) {
      if (next_ == filled_ && !refill()) return false;
      const char c = raw_[next_];
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return true;
      ++next_;
      ++column_;
      if (c == '\n') {
        ++line;
        column_ = 0;
      }
    }
  }

 protected:
  int_type underflow() override {
    if (ended_ || (next_ == filled_ && !refill())) return end_of_input;
    std::size_t end = next_;
    while (end < filled_ && !ended_) {
      const char c = raw_[end];
      ++column_;
      if (lines_ && c == '\n') {
        ended_ = true;  // the line's end is read, and not handed on
      } else if (ends_early(static_cast<unsigned char>(c))) {
        ended_ = true;
        break;
      } else if (c == '\n') {
        ++line_;
        column_ = 0;
      }
      ++end;
    }
    const std::size_t handed = ended_ && problem_.empty() && lines_ ? end - 1 : end;
    setg(raw_.data() + next_, raw_.data() + next_, raw_.data() + handed);
    next_ = end;
    return gptr() == egptr() ? end_of_input : traits_type::to_int_type(*gptr());
  }

 private:
  enum class Token { none, string, escape, number };

  bool refill() {
    filled_ = static_cast<std::size_t>(in_.sgetn(raw_.data(), raw_.size()));
    next_ = 0;
    return filled_ > 0;
  }

  void restart() {
    ended_ = false;
    problem_.clear();
    token_ = Token::none;
    between_ = 0;
    column_ = 0;
  }

  // Follows the strings and numbers; true, with the problem said, where the text must end
  // before `c`.
  bool ends_early(unsigned char c) {
    if (c == 0) {
      problem_ = "a NUL byte";
      return true;
    }
    switch (token_) {
      case Token::escape:
        token_ = Token::string;
        break;
      case Token::string:
        if (c == '"') {
          token_ = Token::none;
          return false;
        }
        if (c == '\\') token_ = Token::escape;
        break;
      case Token::number:
        if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')
          break;
        token_ = Token::none;
        [[fallthrough]];
      case Token::none:
        if (c == '"') token_ = Token::string;
        if (c == '-' || (c >= '0' && c <= '9')) token_ = Token::number;
        length_ = token_ == Token::number ? 1 : 0;
        if (token_ != Token::none || (c >= 'a' && c <= 'z')) {  // a value, or a literal
          between_ = 0;
          return false;
        }
        if (++between_ <= most_between_values) return false;
        problem_ = "more than " + std::to_string(most_between_values) + " bytes between two values";
        return true;
    }
    if (++length_ <= longest_cell) return false;
    problem_ = token_ == Token::number
                   ? "a number of more than " + std::to_string(longest_cell) + " characters"
                   : "a string of more than " + std::to_string(longest_cell) + " bytes";
    return true;
  }

  std::streambuf& in_;
  bool lines_;
  std::array<char, 4096> raw_{};
  std::size_t next_ = 0, filled_ = 0;  // of raw_: the first byte not handed on, the end
  bool ended_ = false;
  std::string problem_;
  Token token_ = Token::none;
  std::size_t length_ = 0;
  std::size_t between_ = 0;
  std::int64_t line_ = 1, column_ = 0;
};

// The library's "...; last read: 'TOKEN'; expected ..." with TOKEN, the text it read last,
// shortened, to fewer characters than a cell is: the library's own words are long already.
std::string shortened_last_read(const std::string& message, const std::string& token) {
  constexpr std::string_view mark = "; last read: '";
  const std::size_t from = message.find(mark);
  if (from == std::string::npos || message.compare(from + mark.size(), token.size(), token) != 0)
    return message;
  return message.substr(0, from + mark.size()) + shortened(token, shown_characters / 2) +
         message.substr(from + mark.size() + token.size());
}

// The library's "[json.exception.parse_error.101] parse error at line 2, column 5: syntax error
// ..." as "NAME:2:5" and "syntax error ..."; `line`, where given, stands for the library's. A
// message without a place ("[json.exception.out_of_range.406] number overflow ...") is told at
// `elsewhere`, without the library's label.
std::pair<std::string, std::string> syntax_problem(const std::string& message,
                                                   const std::string& token,
                                                   const std::string& name, const std::string& line,
                                                   const std::string& elsewhere) {
  const std::size_t at = message.find(" at line ");
  const std::size_t column = message.find(", column ", at);
  const std::size_t text = message.find(": ", column);
  if (at == std::string::npos || column == std::string::npos || text == std::string::npos) {
    const std::size_t label =
        message.starts_with("[json.") ? message.find("] ") : std::string::npos;
    return {elsewhere,
            shortened_last_read(label == std::string::npos ? message : message.substr(label + 2),
                                token)};
  }
  const std::string own_line = line.empty() ? message.substr(at + 9, column - at - 9) : line;
  return {name + ":" + own_line + ":" + message.substr(column + 9, text - column - 9),
          shortened_last_read(message.substr(text + 2), token)};
}

// The events of the records of an array, or of the one record of a line of JSON Lines (`line`
// its number).
class RecordEvents {
 public:
  RecordEvents(const std::string& name, std::optional<std::int64_t> line, const JsonGate& gate,
               const RecordSink& record, const ProblemSink& problem)
      : record_depth_(line ? 1 : 2),
        name_(name),
        line_(line),
        gate_(gate),
        record_(record),
        problem_(problem) {}

  bool null() { return value({InputCell::Kind::null, "null"}); }
  bool boolean(bool b) { return value({InputCell::Kind::other, b ? "true" : "false"}); }
  // Every number by its text, to be read as the same text in CSV is.
  bool number_integer(std::int64_t n) {
    return value({InputCell::Kind::number, std::to_string(n)});
  }
  bool number_unsigned(std::uint64_t n) {
    return value({InputCell::Kind::number, std::to_string(n)});
  }
  bool number_float(double, const std::string& text) {
    return value({InputCell::Kind::number, text});
  }
  bool string(std::string& text) { return value({InputCell::Kind::text, std::move(text)}); }
  bool binary(Json::binary_t&) { return value({InputCell::Kind::other, "binary"}); }
  bool key(std::string& name) {
    if (depth_ != record_depth_) return true;
    if (names_.size() < most_cells)
      names_.push_back(std::move(name));
    else
      too_many_ = true;
    return true;
  }
  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string& token,
                   const nlohmann::detail::exception& error) {
    if (!gate_.problem().empty()) return gate_problem();
    const auto [where, what] =
        syntax_problem(error.what(), token, name_, line_ ? std::to_string(*line_) : "", where_());
    problem_(where, what, what);
    return false;
  }
  // Tells what ended the text early, where it did; false.
  bool gate_problem() {
    std::string where = gate_.position();
    if (line_) where = std::to_string(*line_) + where.substr(where.find(':'));
    problem_(name_ + ":" + where, gate_.problem(), gate_.problem());
    return false;
  }

 private:
  // A value where a record's member, a record or the array stands.
  bool value(InputCell cell) {
    if (depth_ == record_depth_) {
      if (cells_.size() < most_cells) cells_.push_back(std::move(cell));
    } else if (depth_ == record_depth_ - 1) {
      problem_(where_(), "not an object", "not an object");
      ++records_;
    } else if (depth_ < record_depth_ - 1) {
      return outer_problem();
    }
    return true;
  }

  bool open(bool object) {
    if (depth_ < record_depth_ - 1 && object) return outer_problem();
    ++depth_;
    if (depth_ == record_depth_ && object) {
      names_.clear();
      cells_.clear();
      too_many_ = false;
    } else if (depth_ == record_depth_) {
      problem_(where_(), "not an object", "not an object");
      nested_in_ = depth_;
    } else if (depth_ == record_depth_ + 1 && cells_.size() < most_cells) {
      cells_.push_back({InputCell::Kind::other, object ? "an object" : "an array"});
    }
    return true;
  }

  bool close() {
    bool read_on = true;
    if (depth_ == record_depth_) {
      if (too_many_)
        problem_(where_(), "more than " + std::to_string(most_cells) + " members",
                 "more than " + std::to_string(most_cells) + " members");
      else if (nested_in_ != depth_)
        read_on = record_(names_, cells_, where_());
      nested_in_ = 0;
      ++records_;
    }
    --depth_;
    return read_on;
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
  const JsonGate& gate_;
  const RecordSink& record_;
  const ProblemSink& problem_;
  int depth_ = 0;
  int nested_in_ = 0;  // the depth of a record that is an array, skipped
  std::vector<std::string> names_;
  std::vector<InputCell> cells_;
  bool too_many_ = false;  // members past most_cells
  std::int64_t records_ = 0;
};

}  // namespace

RecordSink day_records(DayImport& import) {
  return [&import](const std::vector<std::string>& names, const std::vector<InputCell>& cells,
                   const std::string& where) {
    if (import.set_columns(names, where, cells))
      import.add_row(cells, where);
    else
      import.skip_row(where);
    return !import.full();
  };
}

void read_json_array(std::streambuf& in, const std::string& name, const RecordSink& record,
                     const ProblemSink& problem) {
  JsonGate gate(in, false);
  RecordEvents events(name, std::nullopt, gate, record, problem);
  std::istream stream(&gate);
  if (Json::sax_parse(stream, &events) && !gate.problem().empty()) events.gate_problem();
}

void read_json_lines(std::streambuf& in, const std::string& name, const RecordSink& record,
                     const ProblemSink& problem) {
  JsonGate gate(in, true);
  for (std::int64_t line = 1; gate.next_line(line); ++line) {
    RecordEvents events(name, line, gate, record, problem);
    std::istream stream(&gate);
    if (!Json::sax_parse(stream, &events)) return;
    if (!gate.problem().empty()) return static_cast<void>(events.gate_problem());
  }
}

}  // namespace tallix
