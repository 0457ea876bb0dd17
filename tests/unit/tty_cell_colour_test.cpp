#include <gtest/gtest.h>

#include "tty/cell_colour.hpp"

namespace tallix {
namespace {

// The 16 PC colours as ANSI colour numbers: black, blue, green, cyan, red, magenta, brown,
// light grey, then their bright forms.
constexpr short ansi_of_pc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

std::string name(int attribute, ColourDepth depth) {
  return std::to_string(attribute) + " depth " + std::to_string(static_cast<int>(depth));
}

TEST(CellColour, EveryForegroundOnEachKindOfTerminal) {
  using enum ColourDepth;
  for (int pc = 0; pc < 16; ++pc) {
    const auto attribute = static_cast<std::uint8_t>(pc);
    const bool bright = pc >= 8;
    EXPECT_EQ(cell_colour(attribute, sixteen), (CellColour{ansi_of_pc[pc], 0, false}))
        << name(pc, sixteen);
    EXPECT_EQ(cell_colour(attribute, eight), (CellColour{ansi_of_pc[pc % 8], 0, bright}))
        << name(pc, eight);
    EXPECT_EQ(cell_colour(attribute, none), (CellColour{-1, -1, bright})) << name(pc, none);
  }
}

// The background takes the next three bits; the blink bit above them changes nothing.
TEST(CellColour, EveryBackgroundAndTheBlinkBit) {
  using enum ColourDepth;
  for (int pc = 0; pc < 8; ++pc) {
    for (const int blink : {0, 0x80}) {
      const auto attribute = static_cast<std::uint8_t>(blink | pc << 4 | 14);
      EXPECT_EQ(cell_colour(attribute, sixteen), (CellColour{11, ansi_of_pc[pc], false}))
          << name(attribute, sixteen);
      EXPECT_EQ(cell_colour(attribute, eight), (CellColour{3, ansi_of_pc[pc], true}))
          << name(attribute, eight);
      EXPECT_EQ(cell_colour(attribute, none), (CellColour{-1, -1, true})) << name(attribute, none);
    }
  }
  EXPECT_EQ(cell_colour(0x1F, sixteen), (CellColour{15, 4, false}));
  EXPECT_EQ(cell_colour(0x4E, sixteen), (CellColour{11, 1, false}));
  EXPECT_EQ(cell_colour(0x87, sixteen), (CellColour{7, 0, false}));
}

}  // namespace
}  // namespace tallix
