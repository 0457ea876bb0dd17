#include "render/short_number.hpp"

#include <string_view>

namespace tallix {

std::string short_number(std::int64_t value) {
  // The magnitude as unsigned, so that the most negative value has one too.
  const std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  const std::string sign = value < 0 ? "-" : "";
  if (magnitude < 10000) return sign + std::to_string(magnitude);

  constexpr char suffixes[] = "kMGTPE";
  std::uint64_t unit = 1;
  for (const char suffix : std::string_view(suffixes)) {
    unit *= 1000;
    // Rounded to tenths of the unit, halves up; below 100 units the tenth is shown.
    const std::uint64_t tenths = magnitude / (unit / 10) + (magnitude % (unit / 10) >= unit / 20);
    if (tenths < 1000)
      return sign + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + suffix;
    const std::uint64_t whole = magnitude / unit + (magnitude % unit >= unit / 2);
    if (whole < 1000) return sign + std::to_string(whole) + suffix;
  }
  return sign + std::to_string(magnitude / unit) + "E";
}

}  // namespace tallix
