// A Linux console font (PSF1 or PSF2) with its Unicode table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace tallix::screenshot {

class PsfFont {
 public:
  // Reads a whole uncompressed font file; throws std::runtime_error on a malformed one.
  explicit PsfFont(std::span<const std::uint8_t> file);

  int width() const { return width_; }
  int height() const { return height_; }
  int glyph_count() const { return glyph_count_; }

  // The glyph showing `code`: from the Unicode table, or in a font without one the ASCII
  // character of that number; nullopt when the font has none.
  std::optional<int> glyph(char32_t code) const;
  bool pixel(int glyph, int x, int y) const;

 private:
  void read_psf1(std::span<const std::uint8_t> file);
  void read_psf2(std::span<const std::uint8_t> file);

  int width_ = 0, height_ = 0, glyph_count_ = 0, row_bytes_ = 0;
  std::vector<std::uint8_t> bitmaps_;
  std::unordered_map<char32_t, int> unicode_;
};

}  // namespace tallix::screenshot
