/*
 * Checks how text becomes a 32-bit number and how one character becomes upper case. parse_number
 * gives 0 for text it cannot read, parse_whole_number gives no value instead, and two form checks
 * judge the characters without computing a number. The calls share no state, so the tests can run
 * in any order.
 */
#include "table/parse_number.hpp"

#include <gtest/gtest.h>

#include "console/console.hpp"

namespace tallix {
namespace {

// Blanks may lead but not trail or follow the sign. Decimal values must fit the signed range, so
// 2147483648 gives 0, while hexadecimal digits may fill all 32 bits, so $FFFFFFFF is -1. Leading
// zeros do not count towards the size.
TEST(ParseNumber, AcceptsDecimalAndHexadecimalWholeNumbers) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"", 0},
      {"12", 12},
      {" 12", 12},
      {"   7", 7},
      {"12 ", 0},
      {"+7", 7},
      {"-7", -7},
      {"-", 0},
      {"+", 0},
      {"$1F", 31},
      {"$ff", 255},
      {"$", 0},
      {"-$", 0},
      {"-$10", -16},
      {"+$10", 16},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"-$80000000", -2147483647 - 1},
      {"$000000001", 1},
      {"$100000000", 0},
      {"$-1", 0},
      {"$1G", 0},
      {"1x2", 0},
      {"1.5", 0},
      {"1e3", 0},
      {"- 3", 0},
      {"\t3", 0},
      {"007", 7},
      {"70000", 70000},
      {"-1", -1},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"+2147483648", 0},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", 0},
      {"00000000002147483647", 2147483647},
      {"99999999999999999999", 0},
      {"--1", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parse_number(text), expected) << text;
}

// "0" gives 0 and "x" gives nullopt, two cases that parse_number answers alike.
TEST(ParseNumber, TellsAWholeNumberFromText) {
  EXPECT_EQ(parse_whole_number("0"), 0);
  EXPECT_EQ(parse_whole_number("-0"), 0);
  EXPECT_EQ(parse_whole_number(" $0"), 0);
  EXPECT_EQ(parse_whole_number("x"), std::nullopt);
  EXPECT_EQ(parse_whole_number("  "), std::nullopt);
  EXPECT_EQ(parse_whole_number(""), std::nullopt);
  // The form alone, for numbers too large to parse.
  for (const char* text : {"99999999999", " -99999999999", "+$123456789", "$ff", "0"})
    EXPECT_TRUE(has_whole_number_form(text)) << text;
  for (const char* text : {"", "  ", "-", "$", "-$", "1 ", "1x", "$G", "--1"})
    EXPECT_FALSE(has_whole_number_form(text)) << text;
  // No number at all: blanks and at most one sign.
  for (const char* text : {"", "  ", "-", "+", "  -"})
    EXPECT_TRUE(is_blanks_and_sign(text)) << text;
  for (const char* text : {"- ", "--", "+-", "$", "0", " x"})
    EXPECT_FALSE(is_blanks_and_sign(text)) << text;
}

// Lower-case letters move down by 32, as from "a" 97 to "A" 65; codes from 128 up stay as they
// are.
TEST(ToUpper, FoldsOnlyLowerCaseLetters) {
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<std::uint8_t>(c);
    const std::uint8_t expected = c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : code;
    EXPECT_EQ(to_upper(code), expected) << c;
  }
}

}  // namespace
}  // namespace tallix
