// The floating form of the table's two computed columns, emulated with integers so that every
// digit comes out the same on any host.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace tallix {

// A non-negative binary floating value: significand × 2^exponent, the significand 40 bits
// wide (a leading 1 and 39 fraction bits), or zero. Every result is rounded to 40 significant
// bits, halves away from zero. The exponent is not bounded: the program's values stay far from
// any limit a stored form would have. No negative value is ever formed, so there is no sign.
class Real40 {
 public:
  static constexpr int significand_bits = 40;

  constexpr Real40() = default;  // zero

  // Exact below 2^40.
  static Real40 from_integer(std::uint64_t n);

  std::uint64_t significand() const { return significand_; }
  int exponent() const { return exponent_; }
  bool is_zero() const { return significand_ == 0; }

  // The value rounded down to an integer; the value must be below 2^64.
  std::uint64_t integer_part() const;
  // The value less its integer part, exactly.
  Real40 fraction() const;

  friend Real40 operator*(Real40 a, Real40 b);
  // `b` must not be zero.
  friend Real40 operator/(Real40 a, Real40 b);
  friend std::strong_ordering operator<=>(Real40 a, Real40 b);
  friend bool operator==(Real40 a, Real40 b) = default;

 private:
  // The value (high × 2^64 + low) × 2^exponent, rounded to 40 bits.
  static Real40 rounded(std::uint64_t high, std::uint64_t low, int exponent);

  std::uint64_t significand_ = 0;
  int exponent_ = 0;
};

// The value with `decimals` decimals (the table uses 0 and 1): no exponent, no width, "0"
// before the point when it is below 1.
//
// The digits come from the same arithmetic. The value is brought into [1, 10) one step at a
// time, each step a division by ten (or, below 1, a multiplication by ten) rounded to 40 bits.
// Digits are then taken one by one from 10^k down, one place past the last kept: each is the
// integer part of the scaled value, and the rest is its fraction times ten, rounded like any
// product. That extra digit rounds: 5 or more carries one into the kept digits.
//
// So the digits follow the 40-bit form at exact halves: 12.5 scales to 1.25 exactly and gives
// "13", while 10.5 scales to a shade under 1.05 and gives "10". Everywhere else the result is
// ordinary rounding to nearest.
std::string format_fixed(Real40 value, int decimals);

}  // namespace tallix
