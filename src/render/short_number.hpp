// Numbers too wide for a terminal column or an axis label, in about three significant digits.
#pragma once

#include <cstdint>
#include <string>

namespace tallix {

// Exact below 10000 in magnitude; beyond, rounded to thousands (k), millions (M), billions (G),
// trillions (T), quadrillions (P) or quintillions (E), with one decimal below 100: "9999",
// "12.3k", "123k", "-4.3G". At most 6 characters.
std::string short_number(std::int64_t value);

}  // namespace tallix
