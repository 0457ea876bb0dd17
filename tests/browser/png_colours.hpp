// The colours of a screenshot, pixel by pixel, to tell a drawn page from a blank one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace tallix::test {

struct PngColours {
  int width = 0;
  int height = 0;
  // 0xRRGGBB to its number of pixels.
  std::unordered_map<std::uint32_t, std::size_t> counts;

  // The colour that covers the most pixels.
  std::uint32_t commonest() const;
  std::size_t pixels_of(std::uint32_t colour) const;
};

// Throws where the file is no PNG that libpng reads.
PngColours read_png_colours(const std::string& path);

}  // namespace tallix::test
