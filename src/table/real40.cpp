#include "table/real40.hpp"

#include <algorithm>
#include <bit>

namespace tallix {

namespace {

constexpr std::uint64_t low_bits(int count) {
  return (std::uint64_t{1} << count) - 1;
}

struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

// The whole product, from four 32-bit partial products.
Wide multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a1 = a >> 32, a0 = a & low_bits(32);
  const std::uint64_t b1 = b >> 32, b0 = b & low_bits(32);
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & low_bits(32)) + (p10 & low_bits(32));
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (p00 & low_bits(32)) | (middle << 32)};
}

}  // namespace

// Keeps 41 bits, then lets the 41st decide: halves away from zero need no bit beyond it.
Real40 Real40::rounded(std::uint64_t high, std::uint64_t low, int exponent) {
  if (high == 0 && low == 0) return {};
  const int length = high != 0 ? 64 + std::bit_width(high) : std::bit_width(low);
  const int shift = length - (significand_bits + 1);
  std::uint64_t kept;
  if (shift <= 0) {
    kept = low << -shift;
  } else if (shift >= 64) {
    kept = high >> (shift - 64);
  } else {
    kept = (low >> shift) | (high << (64 - shift));
  }
  Real40 result;
  result.significand_ = (kept + 1) >> 1;
  result.exponent_ = exponent + shift + 1;
  if (result.significand_ >> significand_bits != 0) {  // rounded up to the next power of two
    result.significand_ >>= 1;
    ++result.exponent_;
  }
  return result;
}

Real40 Real40::from_integer(std::uint64_t n) {
  return rounded(0, n, 0);
}

std::uint64_t Real40::integer_part() const {
  if (exponent_ >= 0) return significand_ << exponent_;
  if (exponent_ <= -significand_bits) return 0;
  return significand_ >> -exponent_;
}

Real40 Real40::fraction() const {
  if (exponent_ >= 0) return {};
  if (exponent_ <= -significand_bits) return *this;
  return rounded(0, significand_ & low_bits(-exponent_), exponent_);
}

Real40 operator*(Real40 a, Real40 b) {
  const Wide product = multiply(a.significand_, b.significand_);
  return Real40::rounded(product.high, product.low, a.exponent_ + b.exponent_);
}

// Long division to 42 quotient bits: both significands lie in [2^39, 2^40), so the quotient
// has 41 or 42 of them, one past the 40 kept.
Real40 operator/(Real40 a, Real40 b) {
  std::uint64_t remainder = a.significand_;
  std::uint64_t quotient = 0;
  constexpr int quotient_bits = Real40::significand_bits + 2;
  for (int i = 0; i < quotient_bits; ++i) {
    quotient <<= 1;
    if (remainder >= b.significand_) {
      remainder -= b.significand_;
      quotient |= 1;
    }
    remainder <<= 1;
  }
  return Real40::rounded(0, quotient, a.exponent_ - b.exponent_ - (quotient_bits - 1));
}

std::strong_ordering operator<=>(Real40 a, Real40 b) {
  if (a.is_zero() || b.is_zero()) return !a.is_zero() <=> !b.is_zero();
  if (a.exponent_ != b.exponent_) return a.exponent_ <=> b.exponent_;
  return a.significand_ <=> b.significand_;
}

namespace {

// The rounded value in units of 10^-decimals, without leading zeros; empty for 0.
std::string rounded_digits(Real40 value, int decimals) {
  if (value.is_zero()) return {};
  const Real40 one = Real40::from_integer(1);
  const Real40 ten = Real40::from_integer(10);
  int leading = 0;  // the power of ten of the first digit
  while (value >= ten) {
    value = value / ten;
    ++leading;
  }
  while (value < one) {
    value = value * ten;
    --leading;
  }
  const int kept = leading + 1 + decimals;
  if (kept < 0) return {};  // under a tenth of the last place: rounds to 0
  std::string digits;
  for (int i = 0; i <= kept; ++i) {
    digits += static_cast<char>('0' + value.integer_part());
    value = value.fraction() * ten;
  }
  const bool round_up = digits.back() >= '5';
  digits.pop_back();
  if (round_up) {
    const auto first_not_nine =
        std::find_if(digits.rbegin(), digits.rend(), [](char c) { return c != '9'; });
    std::fill(digits.rbegin(), first_not_nine, '0');
    if (first_not_nine == digits.rend()) {
      digits.insert(digits.begin(), '1');
    } else {
      ++*first_not_nine;
    }
  }
  return digits;
}

}  // namespace

std::string format_fixed(Real40 value, int decimals) {
  std::string text = rounded_digits(value, decimals);
  const auto places = static_cast<std::size_t>(decimals);
  if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
  if (places > 0) text.insert(text.size() - places, 1, '.');
  return text;
}

}  // namespace tallix
