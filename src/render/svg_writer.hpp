// Text and numbers as an SVG file needs them: XML escapes, and decimals that no locale changes.
#pragma once

#include <string>
#include <string_view>

namespace tallix {

// `text` with &, <, >, " and ' as entities, fit for element text and attribute values.
std::string xml_escaped(std::string_view text);

// `value` rounded to tenths, "-" before a negative one, no ".0" on a whole number, never an
// exponent: 12.25 gives "12.3", 80 gives "80".
std::string svg_number(double value);

}  // namespace tallix
