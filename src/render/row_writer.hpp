// Rows of named values written as CSV (RFC 4180), a JSON array or JSON Lines, one row at a time
// as they come, so that no output is held whole.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string_view>

namespace tallix {

enum class ExportFormat { csv, json, jsonl };

struct Value {
  enum class Kind {
    integer,
    text,
    digits  // a number whose text is fixed: a JSON number with exactly these digits
  };
  Kind kind = Kind::integer;
  std::int64_t integer = 0;
  std::string_view text;  // for text and digits

  static Value of(std::int64_t n) { return {Kind::integer, n, {}}; }
  static Value of_text(std::string_view s) { return {Kind::text, 0, s}; }
  static Value of_digits(std::string_view s) { return {Kind::digits, 0, s}; }
};

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // One value per column of the header, in its order.
  virtual void row(std::span<const Value> values) = 0;
  // After the last row.
  virtual void finish() = 0;
};

std::unique_ptr<RowWriter> make_row_writer(ExportFormat format, std::ostream& out,
                                           std::span<const std::string_view> columns);

}  // namespace tallix
