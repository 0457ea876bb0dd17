// Draws a tmux capture of a TALLIX screen as a PNG in a console font, for the README:
//   tmux capture-pane -p -e -J | screen_png FONT.psf[.gz] > screen.png
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "png_image.hpp"
#include "psf_font.hpp"
#include "screen_capture.hpp"

namespace {

using namespace tallix::screenshot;

// The grid is fixed, so a capture from a larger terminal loses whatever lies past column 80 or row
// 25, and a smaller one leaves blank cells.
constexpr int columns = 80, rows = 25;

// gzread passes an uncompressed file through unchanged.
std::vector<std::uint8_t> read_font_file(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[1 << 16];
  int got;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  gzclose(file);
  // The check waits until after gzclose so that the handle is released on the error path too; got
  // is 0 at a normal end of file and negative on a read or decompression error.
  if (got < 0) throw std::runtime_error("cannot read " + path);
  return bytes;
}

// Paints each cell as a w by h block of palette indices, not RGB values, so main can build the
// palette afterwards from the indices used.
IndexedImage render(const Screen& screen, const PsfFont& font) {
  const int w = font.width(), h = font.height();
  IndexedImage image{screen.columns * w, screen.rows * h, {}};
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  // Stands in for characters the font lacks. If the font has no question mark either, this stays
  // empty and such cells show plain background.
  const std::optional<int> unknown = font.glyph(U'?');
  // A set, so a character that recurs across the screen is reported once.
  std::set<char32_t> missing;
  for (int row = 0; row < screen.rows; ++row) {
    for (int column = 0; column < screen.columns; ++column) {
      const Cell& cell = screen.at(column, row);
      std::optional<int> glyph = font.glyph(cell.glyph);
      if (!glyph) {
        missing.insert(cell.glyph);
        glyph = unknown;
      }
      // With an 8x16 font the image is 640 wide, so pixel x=5, y=3 of the cell at column 2, row 1
      // lands at (16 + 3) * 640 + 16 + 5 = 12181.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          image.pixels[static_cast<std::size_t>((row * h + y) * image.width + column * w + x)] =
              glyph && font.pixel(*glyph, x, y) ? cell.foreground : cell.background;
    }
  }
  for (const char32_t code : missing)
    std::fprintf(stderr, "screen_png: the font has no glyph for U+%04X\n", unsigned(code));
  return image;
}

std::vector<std::uint8_t> deflate(const std::vector<std::uint8_t>& raw) {
  // compress2 reads size as the buffer's capacity and overwrites it with the packed length, hence
  // the resize afterwards.
  uLongf size = compressBound(raw.size());
  std::vector<std::uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib failed");
  packed.resize(size);
  return packed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: screen_png FONT.psf[.gz] < capture > screen.png\n";
    return 2;
  }
  try {
    const PsfFont font(read_font_file(argv[1]));
    const std::string capture(std::istreambuf_iterator<char>(std::cin), {});
    const IndexedImage image = render(parse_capture(capture, columns, rows), font);
    // The palette only as far as the highest colour drawn.
    const int used = *std::max_element(image.pixels.begin(), image.pixels.end()) + 1;
    std::vector<Rgb> palette;
    for (int i = 0; i < used; ++i) palette.push_back(palette_colour(static_cast<std::uint8_t>(i)));
    const std::vector<std::uint8_t> png = png_file(image, palette, deflate(scanlines(image)));
    std::fwrite(png.data(), 1, png.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "screen_png: " << e.what() << '\n';
    return 1;
  }
}
