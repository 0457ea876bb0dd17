/*
 * Replays captured terminal output into a fixed grid of coloured characters. parse_capture() walks
 * the text once through a Reader, which splits it into characters and escape sequences, while a
 * Pen carries the current attributes from one character to the next. Colour sequences change the
 * pen and other sequences are dropped. Cells hold palette indices, which palette_colour() later
 * turns into RGB.
 */
#include "screen_capture.hpp"

#include <array>

namespace tallix::screenshot {
namespace {

// In terminal order, where bit 0 is red, bit 1 green and bit 2 blue. Entry 3 has its green halved,
// which makes brown instead of dark yellow.
constexpr std::array<Rgb, 16> vga = {{{0x00, 0x00, 0x00},
                                      {0xAA, 0x00, 0x00},
                                      {0x00, 0xAA, 0x00},
                                      {0xAA, 0x55, 0x00},
                                      {0x00, 0x00, 0xAA},
                                      {0xAA, 0x00, 0xAA},
                                      {0x00, 0xAA, 0xAA},
                                      {0xAA, 0xAA, 0xAA},
                                      {0x55, 0x55, 0x55},
                                      {0xFF, 0x55, 0x55},
                                      {0x55, 0xFF, 0x55},
                                      {0xFF, 0xFF, 0x55},
                                      {0x55, 0x55, 0xFF},
                                      {0xFF, 0x55, 0xFF},
                                      {0x55, 0xFF, 0xFF},
                                      {0xFF, 0xFF, 0xFF}}};

// Kept apart from the real indices so that defaults are resolved only when a cell is made.
constexpr int default_colour = -1;

struct Pen {
  int foreground = default_colour;
  int background = default_colour;
  bool bold = false;
  bool reverse = false;

  Cell cell(char32_t glyph) const {
    // Bold brightens the eight dark colours, as on the PC console.
    int fg = foreground == default_colour ? 7 : foreground;
    // Only the foreground brightens: the default 7 becomes 15, while 8 and above stay as they are.
    if (bold && fg < 8) fg += 8;
    const int bg = background == default_colour ? 0 : background;
    const auto f = static_cast<std::uint8_t>(fg), b = static_cast<std::uint8_t>(bg);
    // The swap comes after brightening, so bold reversed text has the bright colour as its
    // background.
    return reverse ? Cell{glyph, b, f} : Cell{glyph, f, b};
  }
};

// Splits 0 to 255 into six equal bands: 42 gives 0, 43 gives 1 and 255 gives 5.
std::uint8_t cube_level(int component) {
  return static_cast<std::uint8_t>(component * 6 / 256);
}

// 38/48 take either `5;N` or `2;R;G;B`; a true colour goes to the nearest cube colour.
// Returns how many parameters after the 38/48 it used.
std::size_t extended_colour(const std::vector<int>& params, std::size_t at, int& colour) {
  // `at` is the position after the 38 or 48. In 38;5;208;1 two parameters are used, so the
  // caller's loop goes on at the 1 and sets bold.
  if (at < params.size() && params[at] == 5 && at + 1 < params.size()) {
    colour = params[at + 1] & 0xFF;
    return 2;
  }
  if (at < params.size() && params[at] == 2 && at + 3 < params.size()) {
    // 255, 128, 0 become levels 5, 3, 0, and 16 + 180 + 18 gives index 214.
    colour = 16 + 36 * cube_level(params[at + 1] & 0xFF) + 6 * cube_level(params[at + 2] & 0xFF) +
             cube_level(params[at + 3] & 0xFF);
    return 4;
  }
  // An incomplete or unknown form uses up the rest and leaves the colour alone, so its numbers are
  // not mistaken for attributes.
  return params.size() - at;
}

// Applies parameters from left to right, so a 0 in the middle clears what came before it but not
// what follows. Unlisted codes change nothing.
void apply_sgr(const std::vector<int>& params, Pen& pen) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int p = params[i];
    if (p == 0)
      pen = Pen{};
    else if (p == 1)
      pen.bold = true;
    else if (p == 22)
      pen.bold = false;
    else if (p == 7)
      pen.reverse = true;
    else if (p == 27)
      pen.reverse = false;
    else if (p >= 30 && p <= 37)
      pen.foreground = p - 30;
    else if (p >= 90 && p <= 97)
      pen.foreground = p - 90 + 8;
    else if (p >= 40 && p <= 47)
      pen.background = p - 40;
    else if (p >= 100 && p <= 107)
      pen.background = p - 100 + 8;
    else if (p == 39)
      pen.foreground = default_colour;
    else if (p == 49)
      pen.background = default_colour;
    else if (p == 38)
      i += extended_colour(params, i + 1, pen.foreground);
    else if (p == 48)
      i += extended_colour(params, i + 1, pen.background);
  }
}

// A cursor that only moves forward. peek() and next() do no bounds check, so done() must be false
// before either is called.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool done() const { return at_ >= text_.size(); }
  unsigned char peek() const { return static_cast<unsigned char>(text_[at_]); }
  unsigned char next() { return static_cast<unsigned char>(text_[at_++]); }

  // One UTF-8 character; a malformed sequence reads as U+FFFD.
  char32_t character() {
    const unsigned char lead = next();
    if (lead < 0x80) return lead;
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // A stray continuation byte or impossible lead costs one byte, and reading resumes right after
    // it.
    if (more < 0 || lead > 0xF4) return U'\uFFFD';
    char32_t code = lead & (0x3F >> more);
    while (more-- > 0) {
      // The offending byte is left unread, so an escape or newline that interrupts a character
      // still takes effect.
      if (done() || (peek() & 0xC0) != 0x80) return U'\uFFFD';
      code = code << 6 | (next() & 0x3F);
    }
    return code;
  }

  // The parameters of a control sequence, after its `ESC [`; sets `final` to its last byte.
  std::vector<int> csi(unsigned char& final) {
    // Starting with one zero makes `ESC [ m` the same as a reset, and an empty field counts as 0.
    std::vector<int> params{0};
    final = 0;
    while (!done()) {
      const unsigned char c = next();
      if (c >= '0' && c <= '9')
        params.back() = std::min(params.back() * 10 + (c - '0'), 99999);
      else if (c == ';' || c == ':')
        params.push_back(0);
      else if (c >= 0x40 && c <= 0x7E) {
        final = c;
        break;
      }
    }
    return params;
  }

  // An operating system command, after its `ESC ]`, up to BEL or `ESC \`.
  void skip_osc() {
    while (!done()) {
      const unsigned char c = next();
      if (c == 0x07) return;
      // An escape without the backslash does not end the command; skipping goes on.
      if (c == 0x1B && !done() && peek() == '\\') {
        next();
        return;
      }
    }
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

Rgb palette_colour(std::uint8_t index) {
  if (index < 16) return vga[index];
  if (index >= 232) {
    // A ramp of 24 greys, from 8 at index 232 to 238 at index 255.
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  // The steps are 0, 95, 135, 175, 215 and 255. Index 214 is cube position 198, with steps 5, 3,
  // 0, so it shows as 255, 175, 0.
  auto level = [](int step) { return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + 40 * step); };
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

Screen parse_capture(std::string_view text, int columns, int rows) {
  Screen screen{columns, rows, std::vector<Cell>(static_cast<std::size_t>(columns * rows))};
  Pen pen;
  int column = 0, row = 0;
  Reader in(text);
  while (!in.done()) {
    const unsigned char c = in.peek();
    if (c == '\n') {
      in.next();
      // A newline also returns to the first column; a carriage return is skipped with the other
      // control characters.
      column = 0;
      ++row;
    } else if (c == 0x1B) {
      in.next();
      if (in.done()) break;
      const unsigned char kind = in.next();
      if (kind == '[') {
        unsigned char final = 0;
        const std::vector<int> params = in.csi(final);
        // Cursor movement and erasing have no effect, so the capture must already be laid out as
        // plain lines.
        if (final == 'm') apply_sgr(params, pen);
      } else if (kind == ']') {
        in.skip_osc();
      }
    } else if (c < 0x20 || c == 0x7F) {
      in.next();
    } else {
      const char32_t glyph = in.character();
      // Text beyond the grid is dropped, not wrapped, and the column keeps counting until the next
      // newline. Each character takes one column.
      if (row < rows && column < columns)
        screen.cells[static_cast<std::size_t>(row * columns + column)] = pen.cell(glyph);
      ++column;
    }
  }
  return screen;
}

}  // namespace tallix::screenshot
