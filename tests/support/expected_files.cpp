/*
 * Works out the expected log text and totals from plain inputs, then compares two images of
 * RENEGADE.DAT against them. sum_days feeds totals_mismatch, which decodes each total through
 * little_endian and uses is_total_byte to leave those bytes out of the byte-by-byte comparison.
 * The field table and is_total_byte must cover the same bytes.
 */
#include "support/expected_files.hpp"

namespace tallix::test {

namespace {

// Starts at the highest byte and shifts down to `at`: bytes 34 12 (hex) with size 2 give 0x1234.
// at() throws when the field runs past the end.
std::int32_t little_endian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
  // The 16-bit cast carries the sign over: FF FF reads as -1, not 65535.
  return size == 2 ? static_cast<std::int16_t>(value) : static_cast<std::int32_t>(value);
}

}  // namespace

std::string log_entry(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text + std::string(58, '-') + "\r\n";
}

ExpectedTotals sum_days(const std::vector<DayRecord>& days) {
  ExpectedTotals totals;
  totals.days = static_cast<std::int32_t>(days.size());
  for (const DayRecord& day : days) {
    totals.callers += day.callers;
    totals.active_minutes += day.active_minutes;
    totals.public_posts += day.public_posts;
    totals.downloads += day.downloads;
    totals.uploads += day.uploads;
  }
  return totals;
}

// Both upper bounds are exclusive. The second range is 22 bytes: a 2-byte count of days and five
// 4-byte totals.
bool is_total_byte(std::size_t offset) {
  return (offset >= 5902 && offset < 5906) || (offset >= 6363 && offset < 6385);
}

std::string totals_mismatch(const std::vector<std::uint8_t>& before,
                            const std::vector<std::uint8_t>& after,
                            const ExpectedTotals& expected) {
  // Equal sizes let the last loop index both vectors by the size of `before`.
  if (after.size() != before.size()) return "RENEGADE.DAT changed its size";
  struct Field {
    std::size_t at;
    int size;
    std::int32_t value;
  };
  const Field fields[] = {
      {5902, 4, expected.callers},      {6363, 2, expected.days},
      {6365, 4, expected.callers},      {6369, 4, expected.active_minutes},
      {6373, 4, expected.public_posts}, {6377, 4, expected.downloads},
      {6381, 4, expected.uploads},
  };
  std::string differences;
  for (const Field& field : fields) {
    const std::int32_t found = little_endian(after, field.at, field.size);
    if (found != field.value)
      differences += "total at " + std::to_string(field.at) + " is " + std::to_string(found) +
                     ", not " + std::to_string(field.value) + "; ";
  }
  // Stops at the first changed byte outside the totals, but keeps the total differences found so
  // far.
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!is_total_byte(i) && after[i] != before[i])
      return differences + "byte " + std::to_string(i) + " changed";
  return differences;
}

}  // namespace tallix::test
