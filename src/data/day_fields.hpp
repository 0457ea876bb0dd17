// The fields of a day, each once: its name, where it lies in the 45 bytes, and what it holds.
// In the order of the table's row, left to right, which is the order E asks them in and export
// writes them in; the record stores the last four in another order (uploads, downloads, then the
// two K-bytes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "data/day_record.hpp"

namespace tallix {

enum class FieldType {
  date,     // a length byte and 8 characters
  counter,  // unsigned 16-bit
  kbytes,   // signed 32-bit
};

struct DayField {
  std::string_view name;  // as export writes it and import reads it
  FieldType type;
  std::size_t offset;  // in the record's bytes
  std::size_t width;   // bytes
  // The values a number field holds.
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::uint16_t DayRecord::*counter = nullptr;
  std::int32_t DayRecord::*kbytes = nullptr;

  constexpr bool is_number() const { return type != FieldType::date; }
  constexpr bool holds(std::int64_t value) const { return value >= low && value <= high; }
};

namespace detail {

constexpr DayField counter_field(std::string_view name, std::size_t offset,
                                 std::uint16_t DayRecord::*member) {
  return {name,  FieldType::counter, offset, 2, 0, std::numeric_limits<std::uint16_t>::max(),
          member};
}

constexpr DayField kbytes_field(std::string_view name, std::size_t offset,
                                std::int32_t DayRecord::*member) {
  return {name,
          FieldType::kbytes,
          offset,
          4,
          std::numeric_limits<std::int32_t>::min(),
          std::numeric_limits<std::int32_t>::max(),
          nullptr,
          member};
}

}  // namespace detail

inline constexpr std::array<DayField, 12> day_fields = {{
    {"date", FieldType::date, 0, 9},
    detail::counter_field("active_minutes", 19, &DayRecord::active_minutes),
    detail::counter_field("callers", 21, &DayRecord::callers),
    detail::counter_field("new_users", 23, &DayRecord::new_users),
    detail::counter_field("public_posts", 25, &DayRecord::public_posts),
    detail::counter_field("private_posts", 27, &DayRecord::private_posts),
    detail::counter_field("feedback", 29, &DayRecord::feedback),
    detail::counter_field("errors", 31, &DayRecord::errors),
    detail::counter_field("uploads", 33, &DayRecord::uploads),
    detail::kbytes_field("upload_kbytes", 37, &DayRecord::upload_kbytes),
    detail::counter_field("downloads", 35, &DayRecord::downloads),
    detail::kbytes_field("download_kbytes", 41, &DayRecord::download_kbytes),
}};

// Where the five extra counts lie, which no field is: nothing shows or edits them.
inline constexpr std::size_t extra_counts_offset = 9;

// Each of the 45 bytes belongs to one field, or to the extra counts.
static_assert([] {
  std::array<int, DayRecord::size> owners{};
  for (std::size_t at = extra_counts_offset; at < extra_counts_offset + 10; ++at) ++owners[at];
  for (const DayField& field : day_fields)
    for (std::size_t at = field.offset; at < field.offset + field.width; ++at) ++owners[at];
  for (const int owned : owners)
    if (owned != 1) return false;
  return true;
}());

// The field's place in day_fields.
constexpr std::size_t field_index(const DayField& field) {
  return static_cast<std::size_t>(&field - day_fields.data());
}

// The field of a member of DayRecord.
constexpr const DayField& field_of(std::uint16_t DayRecord::*counter) {
  for (const DayField& field : day_fields)
    if (field.counter == counter) return field;
  throw "no field";  // a constant expression fails to compile here
}
constexpr const DayField& field_of(std::int32_t DayRecord::*kbytes) {
  for (const DayField& field : day_fields)
    if (field.kbytes == kbytes) return field;
  throw "no field";
}

// A number field's value in `day`.
constexpr std::int64_t field_value(const DayRecord& day, const DayField& field) {
  return field.type == FieldType::counter ? std::int64_t{day.*field.counter}
                                          : std::int64_t{day.*field.kbytes};
}

// Stores into a number field a value that it holds.
constexpr void store_field(DayRecord& day, const DayField& field, std::int64_t value) {
  if (field.type == FieldType::counter)
    day.*field.counter = static_cast<std::uint16_t>(value);
  else
    day.*field.kbytes = static_cast<std::int32_t>(value);
}

}  // namespace tallix
