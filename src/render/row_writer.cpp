#include "render/row_writer.hpp"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tallix {

namespace {

void append_integer(std::string& line, std::int64_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  line.append(digits, end);
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled; every
// line, the header too, ends in CR LF.
void append_csv_field(std::string& line, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += text;
    return;
  }
  line += '"';
  for (const char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

class CsvWriter final : public RowWriter {
 public:
  CsvWriter(std::ostream& out, std::span<const std::string_view> columns) : out_(out) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) line_ += ',';
      append_csv_field(line_, columns[i]);
    }
    end_line();
  }

  void row(std::span<const Value> values) override {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) line_ += ',';
      const Value& value = values[i];
      if (value.kind == Value::Kind::integer)
        append_integer(line_, value.integer);
      else
        append_csv_field(line_, value.text);
    }
    end_line();
  }

  void finish() override {}

 private:
  void end_line() {
    line_ += "\r\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    line_.clear();
  }

  std::ostream& out_;
  std::string line_;
};

// The fixed digits as a JSON number: a decimal text read into a double is written back by the
// library with the same digits ("70.8", "100.0"), an integer text as an integer. The digits are
// read by hand (libc++ 14 has no floating from_chars, and strtod follows the locale): the
// digits and the power of ten are exact doubles, and one division rounds correctly, so the
// double is the nearest to the text.
nlohmann::ordered_json json_number(std::string_view digits) {
  std::int64_t scaled = 0;
  std::optional<double> power;  // of ten, once past the point
  for (const char digit : digits) {
    if (digit == '.') {
      power = 1;
      continue;
    }
    scaled = scaled * 10 + (digit - '0');
    if (power) *power *= 10;
  }
  if (power) return static_cast<double>(scaled) / *power;
  return scaled;
}

// One JSON object a row, its members in the order of the columns: the object is made once with
// every member and only its values change from row to row.
class JsonWriter final : public RowWriter {
 public:
  JsonWriter(std::ostream& out, std::span<const std::string_view> columns, bool lines)
      : out_(out), object_(nlohmann::ordered_json::object()), lines_(lines) {
    for (const std::string_view column : columns) object_[std::string(column)] = nullptr;
  }

  void row(std::span<const Value> values) override {
    auto member = object_.begin();
    for (const Value& value : values) {
      switch (value.kind) {
        case Value::Kind::integer:
          *member = value.integer;
          break;
        case Value::Kind::text:
          *member = value.text;
          break;
        case Value::Kind::digits:
          *member = json_number(value.text);
          break;
      }
      ++member;
    }
    if (!lines_) out_ << (rows_ == 0 ? "[\n" : ",\n");
    out_ << object_.dump();
    if (lines_) out_ << '\n';
    ++rows_;
  }

  void finish() override {
    if (lines_) return;
    out_ << (rows_ == 0 ? "[]\n" : "\n]\n");
  }

 private:
  std::ostream& out_;
  nlohmann::ordered_json object_;
  bool lines_;
  std::size_t rows_ = 0;
};

}  // namespace

std::unique_ptr<RowWriter> make_row_writer(ExportFormat format, std::ostream& out,
                                           std::span<const std::string_view> columns) {
  if (format == ExportFormat::csv) return std::make_unique<CsvWriter>(out, columns);
  return std::make_unique<JsonWriter>(out, columns, format == ExportFormat::jsonl);
}

}  // namespace tallix
