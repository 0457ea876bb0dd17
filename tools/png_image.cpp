/*
 * Assembles a palette PNG in memory from an image's size, its colours and an already compressed
 * stream. The caller first turns the pixels into filtered rows with scanlines(), compresses them,
 * and hands the result to png_file(). That writes the signature and then each chunk through
 * append_chunk(), which adds the length and checksum.
 */
#include "png_image.hpp"

#include <array>

namespace tallix::screenshot {
namespace {

// Built at compile time, one entry per byte value. For 128, seven shifts leave 1 and the eighth
// gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crc_table = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

// Most significant byte first, as PNG requires: 640 becomes 00 00 02 80.
void append_be32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

// Inverting on entry and exit lets a previous result be passed as `crc` to continue over further
// bytes.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  crc = ~crc;
  for (const std::uint8_t b : bytes) crc = crc_table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void append_chunk(std::vector<std::uint8_t>& png, std::string_view type,
                  std::span<const std::uint8_t> data) {
  append_be32(png, static_cast<std::uint32_t>(data.size()));
  // An index, not an iterator, because the insertions below may reallocate the vector.
  const std::size_t typed_at = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  append_be32(png, crc32(std::span(png).subspan(typed_at)));
}

std::vector<std::uint8_t> scanlines(const IndexedImage& image) {
  std::vector<std::uint8_t> raw;
  // One extra byte per row for the filter: a 3 by 2 image takes 8 bytes.
  raw.reserve(static_cast<std::size_t>((image.width + 1) * image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y * image.width);
    raw.insert(raw.end(), row, row + image.width);
  }
  return raw;
}

std::vector<std::uint8_t> png_file(const IndexedImage& image, std::span<const Rgb> palette,
                                   std::span<const std::uint8_t> zlib_data) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  append_be32(header, static_cast<std::uint32_t>(image.width));
  append_be32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(),
                {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filter, no interlace
  append_chunk(png, "IHDR", header);
  std::vector<std::uint8_t> colours;
  for (const Rgb& c : palette) colours.insert(colours.end(), {c.red, c.green, c.blue});
  append_chunk(png, "PLTE", colours);
  append_chunk(png, "IDAT", zlib_data);
  append_chunk(png, "IEND", {});
  return png;
}

}  // namespace tallix::screenshot
