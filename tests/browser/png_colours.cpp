/*
 * Decodes a PNG through libpng's simplified API and tallies its pixels by colour in one pass. The
 * queries then look only into that tally, so the picture's bytes are freed once reading ends. A
 * colour that is absent counts 0.
 */
#include "png_colours.hpp"

#include <png.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tallix::test {

std::uint32_t PngColours::commonest() const {
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  // An empty tally gives 0, the same value as black.
  return most == counts.end() ? 0 : most->first;
}

std::size_t PngColours::pixels_of(std::uint32_t colour) const {
  const auto found = counts.find(colour);
  return found == counts.end() ? 0 : found->second;
}

PngColours read_png_colours(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    throw std::runtime_error(path + ": " + image.message);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
    throw std::runtime_error(path + ": " + image.message);
  PngColours colours;
  colours.width = static_cast<int>(image.width);
  colours.height = static_cast<int>(image.height);
  // Row stride 0 above means rows without padding, so three bytes on is the next pixel, across row
  // ends too.
  for (std::size_t at = 0; at + 2 < pixels.size(); at += 3)
    ++colours.counts[std::uint32_t{pixels[at]} << 16 | std::uint32_t{pixels[at + 1]} << 8 |
                     pixels[at + 2]];
  return colours;
}

}  // namespace tallix::test
