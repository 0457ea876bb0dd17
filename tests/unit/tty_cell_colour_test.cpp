#include <gtest/gtest.h>

#include "tty/cell_colour.hpp"

namespace tallix {
namespace {

struct ColourCase {
  std::uint8_t attribute;
  ColourDepth depth;
  CellColour colour;
};

TEST(CellColour, PcColoursOnTerminals) {
  using enum ColourDepth;
  const ColourCase cases[] = {
      {7, sixteen, {7, 0, false}},     {9, sixteen, {12, 0, false}},
      {12, sixteen, {9, 0, false}},    {14, sixteen, {11, 0, false}},
      {3, sixteen, {6, 0, false}},     {1, sixteen, {4, 0, false}},
      {4, sixteen, {1, 0, false}},     {0x1F, sixteen, {15, 4, false}},
      {0x4E, sixteen, {11, 1, false}}, {0x87, sixteen, {7, 0, false}},
      {9, eight, {4, 0, true}},        {12, eight, {1, 0, true}},
      {15, eight, {7, 0, true}},       {3, eight, {6, 0, false}},
      {9, none, {-1, -1, true}},       {3, none, {-1, -1, false}},
  };
  for (const ColourCase& c : cases)
    EXPECT_EQ(cell_colour(c.attribute, c.depth), c.colour)
        << int(c.attribute) << " depth " << int(c.depth);
}

}  // namespace
}  // namespace tallix
