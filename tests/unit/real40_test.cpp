#include "table/real40.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tallix {
namespace {

constexpr std::uint64_t two_to(int n) {
  return std::uint64_t{1} << n;
}

Real40 integer(std::uint64_t n) {
  return Real40::from_integer(n);
}
Real40 quotient(std::uint64_t a, std::uint64_t b) {
  return integer(a) / integer(b);
}

struct Form {
  std::uint64_t significand;
  int exponent;
};

void expect_form(Real40 value, Form form) {
  EXPECT_EQ(value.significand(), form.significand);
  EXPECT_EQ(value.exponent(), form.exponent);
}

TEST(Real40, IntegersKeep40BitsAndRoundHalvesAwayFromZero) {
  const struct {
    std::uint64_t n;
    Form form;
  } cases[] = {
      {0, {0, 0}},
      {1, {two_to(39), -39}},
      {1440, {1440 * two_to(29), -29}},
      {two_to(40) - 1, {two_to(40) - 1, 0}},
      {two_to(40) + 1, {two_to(39) + 1, 1}},  // a half: away from zero, not to even
      {two_to(41) - 1, {two_to(39), 2}},      // rounds up into the next power of two
      {two_to(42) + 3, {two_to(39), 3}},
      {two_to(42) + 4, {two_to(39) + 1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    expect_form(integer(c.n), c.form);
  }
}

TEST(Real40, ProductsRoundTo40BitsHalvesAway) {
  const struct {
    std::uint64_t a, b;
    Form form;
  } cases[] = {
      {two_to(20) + 1, two_to(20) + 1, {two_to(39) + two_to(20) + 1, 1}},  // exactly a half
      {two_to(40) - 1, two_to(40) - 1, {two_to(40) - 2, 40}},
      {3, two_to(40) - 1, {3 * two_to(38) - 1, 2}},
      {0, 1440, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " * " << c.b);
    expect_form(integer(c.a) * integer(c.b), c.form);
  }
}

TEST(Real40, QuotientsRoundToNearest) {
  const struct {
    std::uint64_t a, b;
    Form form;
  } cases[] = {
      {1, 3, {733007751851, -41}},         // up
      {2, 3, {733007751851, -40}},         // up
      {1, 10, {879609302221, -43}},        // up
      {21, 20, {577243604582, -39}},       // down: 1.05 comes out a shade under
      {1020, 37, {947214409064, -35}},     // up
      {65535, 1440, {781863004843, -34}},  // up
      {10, 4, {5 * two_to(37), -38}},      // exact
      {0, 7, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
    expect_form(quotient(c.a, c.b), c.form);
  }
}

// Minutes / 1440 × 100 rounds twice; at two exact halves it ends one unit under the half.
TEST(Real40, ActivePercentLandsOnOrNextToTheHalf) {
  const struct {
    std::uint64_t minutes;
    std::uint64_t quarters;  // the exact value in quarters
    int units_off;           // last-place units from the exact value
  } cases[] = {{18, 5, 0}, {54, 15, 1}, {378, 105, -1}, {846, 235, -1}, {1422, 395, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    const Real40 percent = quotient(c.minutes, 1440) * integer(100);
    const Real40 exact = quotient(c.quarters, 4);
    ASSERT_EQ(percent.exponent(), exact.exponent());
    EXPECT_EQ(static_cast<std::int64_t>(percent.significand() - exact.significand()), c.units_off);
  }
}

TEST(Real40, OrderFollowsTheValue) {
  EXPECT_LT(Real40{}, quotient(1, 65535));
  EXPECT_LT(quotient(1, 3), quotient(1, 2));
  EXPECT_LT(quotient(2, 3), integer(1));
  EXPECT_GT(integer(10), quotient(99, 10));
  EXPECT_EQ(quotient(10, 4), quotient(5, 2));
}

TEST(Real40, IntegerPartAndFraction) {
  const Real40 value = quotient(1020, 37);
  EXPECT_EQ(value.integer_part(), 27u);
  expect_form(value.fraction(), {(947214409064 - 27 * two_to(35)) << 5, -40});  // exact
  EXPECT_EQ(quotient(3, 4).integer_part(), 0u);
  EXPECT_EQ(quotient(3, 4).fraction(), quotient(3, 4));
  EXPECT_EQ(integer(12).fraction(), Real40{});
}

TEST(FormatFixed, RoundsThroughThe40BitForm) {
  const struct {
    std::uint64_t a, b;
    int decimals;
    const char* text;
  } cases[] = {
      {0, 1, 0, "0"},
      {0, 1, 1, "0.0"},
      {7, 1, 1, "7.0"},
      {100, 1, 1, "100.0"},
      {100, 3, 1, "33.3"},
      {5, 72, 1, "0.1"},  // 0.0694
      {1020, 37, 0, "28"},
      {1, 3, 0, "0"},
      {1, 200, 0, "0"},   // below half of the last place
      {1, 40, 1, "0.0"},  // 0.025
      {3, 40, 1, "0.1"},  // 0.075
      {19, 2, 0, "10"},   // the carry makes a new leading digit
      {2499, 25, 1, "100.0"},
      {65535, 1, 1, "65535.0"},
      // exact halves below 10 round up
      {1, 2, 0, "1"},
      {5, 2, 0, "3"},
      {9, 2, 0, "5"},
      {5, 4, 1, "1.3"},
      {25, 4, 1, "6.3"},
      // from 10 up they follow the scaled form: 10.5 / 10 falls under 1.05, 12.5 / 10 does not
      {21, 2, 0, "10"},
      {23, 2, 0, "11"},
      {25, 2, 0, "13"},
      {45, 2, 0, "23"},
      {45, 4, 1, "11.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b << ", " << c.decimals);
    EXPECT_EQ(format_fixed(quotient(c.a, c.b), c.decimals), c.text);
  }
}

}  // namespace
}  // namespace tallix
