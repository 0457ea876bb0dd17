#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tty/blank_colours.hpp"

namespace tallix {
namespace {

struct Piece {
  std::uint8_t attribute;
  std::string_view text;
};

// Row 1 written piece by piece; the attributes shown for its first `width` columns.
std::vector<int> shown(std::initializer_list<Piece> pieces, std::size_t width) {
  Screen screen;
  for (const Piece& piece : pieces) {
    screen.set_attribute(piece.attribute);
    for (char c : piece.text) screen.put(static_cast<std::uint8_t>(c));
  }
  const auto attributes = shown_attributes(screen, 1);
  return std::vector<int>(attributes.begin(), attributes.begin() + static_cast<long>(width));
}

TEST(BlankColours, BlanksBetweenTextOfOneColourTakeIt) {
  EXPECT_EQ(shown({{9, "a b"}}, 4), (std::vector<int>{9, 9, 9, 7}));
  EXPECT_EQ(shown({{9, "a "}, {9, " b"}}, 4), (std::vector<int>{9, 9, 9, 9}));
}

TEST(BlankColours, OtherBlanksArePlainOnTheirBackground) {
  // Between colours, leading, trailing: the plain colour.
  EXPECT_EQ(shown({{9, "a "}, {11, "b"}}, 4), (std::vector<int>{9, 7, 11, 7}));
  EXPECT_EQ(shown({{14, "  a"}}, 4), (std::vector<int>{7, 7, 14, 7}));
  // A blank on another background keeps that background.
  EXPECT_EQ(shown({{9, "a"}, {0x10, " "}, {9, "b"}}, 3), (std::vector<int>{9, 0x17, 9}));
  EXPECT_EQ(plain_blank(0x4E), 0x47);
}

}  // namespace
}  // namespace tallix
