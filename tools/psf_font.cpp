/*
 * Decodes a console font held in memory into packed glyph bitmaps and a map from code points to
 * glyph numbers. The constructor picks the format by its magic number, and one of two readers
 * fills the same members. Lookups then go through glyph() to get a number, and pixel() to test
 * single dots of that glyph.
 */
#include "psf_font.hpp"

#include <stdexcept>
#include <string>

namespace tallix::screenshot {
namespace {

// Little-endian; the caller must make sure that four bytes follow `at`.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}

[[noreturn]] void malformed(const char* what) {
  throw std::runtime_error(std::string("malformed console font: ") + what);
}

}  // namespace

PsfFont::PsfFont(std::span<const std::uint8_t> file) {
  // The length is tested before the magic number, so the header bytes the readers use are known to
  // be present.
  if (file.size() >= 4 && file[0] == 0x36 && file[1] == 0x04)
    read_psf1(file);
  else if (file.size() >= 32 && le32(file, 0) == 0x864AB572)
    read_psf2(file);
  else
    malformed("neither PSF1 nor PSF2");
}

void PsfFont::read_psf1(std::span<const std::uint8_t> file) {
  const std::uint8_t mode = file[2];
  width_ = 8;
  row_bytes_ = 1;
  height_ = file[3];
  glyph_count_ = mode & 0x01 ? 512 : 256;
  // Each row is one byte, so 256 glyphs of height 16 take 4096 bytes.
  const std::size_t size = static_cast<std::size_t>(glyph_count_ * height_);
  if (file.size() < 4 + size) malformed("glyphs cut short");
  bitmaps_.assign(file.begin() + 4, file.begin() + 4 + static_cast<std::ptrdiff_t>(size));
  if (!(mode & 0x06)) return;
  // Per glyph: 16-bit code points, then after 0xFFFE sequences (skipped), up to 0xFFFF.
  std::size_t at = 4 + size;
  // A table that ends early is accepted: the glyphs after that point just get no code points.
  for (int g = 0; g < glyph_count_ && at + 1 < file.size(); ++g) {
    bool in_sequence = false;
    for (; at + 1 < file.size(); at += 2) {
      const char32_t code = file[at] | file[at + 1] << 8;
      if (code == 0xFFFF) break;
      if (code == 0xFFFE)
        in_sequence = true;
      else if (!in_sequence)
        unicode_.try_emplace(code, g);
    }
    // Steps over the 0xFFFF that ended this glyph's list.
    at += 2;
  }
}

void PsfFont::read_psf2(std::span<const std::uint8_t> file) {
  const std::uint32_t header = le32(file, 8), flags = le32(file, 12), count = le32(file, 16),
                      glyph_bytes = le32(file, 20);
  height_ = static_cast<int>(le32(file, 24));
  width_ = static_cast<int>(le32(file, 28));
  // Rows are padded to whole bytes: a width of 12 takes 2.
  row_bytes_ = (width_ + 7) / 8;
  glyph_count_ = static_cast<int>(count);
  // The stated glyph size must match the dimensions, since pixel() computes its offsets from those
  // alone.
  if (width_ <= 0 || height_ <= 0 || glyph_bytes != std::uint32_t(row_bytes_ * height_) ||
      count > 0x10000 || file.size() < header + std::size_t{count} * glyph_bytes)
    malformed("bad PSF2 header");
  const std::size_t end = header + std::size_t{count} * glyph_bytes;
  bitmaps_.assign(file.begin() + header, file.begin() + static_cast<std::ptrdiff_t>(end));
  if (!(flags & 0x01)) return;
  // Per glyph: UTF-8 characters, then after 0xFE sequences (skipped), up to 0xFF.
  std::size_t at = end;
  // The extra ++at steps over the 0xFF that closes each list.
  for (int g = 0; g < glyph_count_ && at < file.size(); ++g, ++at) {
    bool in_sequence = false;
    while (at < file.size() && file[at] != 0xFF) {
      if (file[at] == 0xFE) {
        in_sequence = true;
        ++at;
        continue;
      }
      const std::uint8_t lead = file[at++];
      // The lead byte tells how many continuation bytes follow, and the mask below strips its
      // length bits. C3 A9 has one: 3 from the lead, then 3 << 6 | 0x29 gives 0xE9.
      const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
      char32_t code = more ? lead & (0x3F >> more) : lead;
      for (int i = 0; i < more && at < file.size(); ++i) code = code << 6 | (file[at++] & 0x3F);
      if (!in_sequence) unicode_.try_emplace(code, g);
    }
  }
}

std::optional<int> PsfFont::glyph(char32_t code) const {
  if (const auto found = unicode_.find(code); found != unicode_.end()) return found->second;
  // The ASCII fallback applies only while the map is empty; with a table, an unlisted character
  // has no glyph.
  if (unicode_.empty() && code < 0x80 && static_cast<int>(code) < glyph_count_)
    return static_cast<int>(code);
  return std::nullopt;
}

// Does no range checks: the glyph must exist and x and y must lie inside it. The leftmost dot is
// the high bit, so x = 9 tests 0x40 in the row's second byte.
bool PsfFont::pixel(int glyph, int x, int y) const {
  const std::size_t row = static_cast<std::size_t>((glyph * height_ + y) * row_bytes_);
  return bitmaps_[row + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8));
}

}  // namespace tallix::screenshot
