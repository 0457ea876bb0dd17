// PNG files of palette images, written by hand: the chunks and their CRCs here, the deflate
// stream from the caller.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "screen_capture.hpp"

namespace tallix::screenshot {

// The CRC-32 of ISO 3309 that guards each PNG chunk.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// Appends a chunk: length, type, data and the CRC of type and data.
void append_chunk(std::vector<std::uint8_t>& png, std::string_view type,
                  std::span<const std::uint8_t> data);

// One palette index a pixel, row by row.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The image data before compression: each row behind filter byte 0 (none).
std::vector<std::uint8_t> scanlines(const IndexedImage& image);

// A whole 8-bit palette PNG: `zlib_data` is the compressed scanlines.
std::vector<std::uint8_t> png_file(const IndexedImage& image, std::span<const Rgb> palette,
                                   std::span<const std::uint8_t> zlib_data);

}  // namespace tallix::screenshot
