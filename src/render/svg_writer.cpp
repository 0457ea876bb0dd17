/*
 * Prepares text and numbers for XML: escaping goes byte by byte and passes UTF-8 through
 * unchanged, and numbers are written from integer tenths, so no locale's decimal sign gets in.
 */
#include "render/svg_writer.hpp"

#include <cmath>
#include <cstdint>

namespace tallix {

std::string xml_escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string svg_number(double value) {
  // Halves round away from zero, and -0.04 becomes 0 tenths, so "-0" is never written.
  const std::int64_t tenths = std::llround(value * 10);
  // Negating as unsigned also works for the most negative value.
  const std::uint64_t magnitude =
      tenths < 0 ? ~static_cast<std::uint64_t>(tenths) + 1 : static_cast<std::uint64_t>(tenths);
  std::string text = tenths < 0 ? "-" : "";
  text += std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) text.append(".").append(std::to_string(magnitude % 10));
  return text;
}

}  // namespace tallix
