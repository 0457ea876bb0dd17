/*
 * Turns a tmux capture into cells and holds them against a screen. The capture is walked row by
 * row: an escape sequence changes one running state, and a glyph becomes a cell with a copy of
 * that state. For the other side, the attribute byte of a PC cell is translated into the colours
 * and boldness the pane should hold. Both sides number colours in ANSI order, with -1 for the
 * terminal's own, so that plain equality of two cells decides.
 */
#include "e2e/pane_cells.hpp"

#include <algorithm>
#include <sstream>

#include "data/cp437.hpp"

namespace tallix::test {

namespace {

// PC colours count blue as bit 0 and red as bit 2; ANSI colours the other way round.
constexpr int ansi_of_pc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The added ";" ends the last number too, so no step after the loop is needed. An empty field
// counts as 0: "" gives {0}, which makes a bare ESC [ m a reset, and "38;5;12" gives {38, 5, 12}.
std::vector<int> parameters(const std::string& text) {
  std::vector<int> numbers;
  std::string number;
  for (char c : text + ";") {
    if (c == ';' || c == ':') {
      numbers.push_back(number.empty() ? 0 : std::stoi(number));
      number.clear();
    } else {
      number += c;
    }
  }
  return numbers;
}

void apply_sgr(const std::vector<int>& codes, PaneCell& state) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    // Moves `i` onto the last argument of the colour, so that the loop goes on behind it. In
    // 38;5;1 the 5 and the 1 would otherwise be taken for codes of their own, blink and bold.
    auto extended_colour = [&]() {
      if (i + 2 < codes.size() && codes[i + 1] == 5) {
        i += 2;
        return codes[i];
      }
      if (i + 4 < codes.size() && codes[i + 1] == 2) i += 4;
      return 1000;  // a direct colour: never a PC colour
    };
    if (code == 0) {
      state = PaneCell{};
    } else if (code == 1) {
      state.bold = true;
    } else if (code == 22) {
      state.bold = false;
    } else if (code >= 30 && code <= 37) {
      state.foreground = code - 30;
    } else if (code == 38) {
      state.foreground = extended_colour();
    } else if (code == 39) {
      state.foreground = -1;
    } else if (code >= 40 && code <= 47) {
      state.background = code - 40;
    } else if (code == 48) {
      state.background = extended_colour();
    } else if (code == 49) {
      state.background = -1;
    } else if (code >= 90 && code <= 97) {
      // The bright colours follow the eight plain ones: 94 gives 12, the number ansi_of_pc holds
      // for PC colour 9.
      state.foreground = code - 90 + 8;
    } else if (code >= 100 && code <= 107) {
      state.background = code - 100 + 8;
    } else if ((code >= 2 && code <= 9) || (code >= 21 && code <= 29)) {
      state.other = code < 10;  // on, or one of them off again
    }
  }
}

// Decodes one UTF-8 character and leaves `at` behind it; `at` must lie within the text. The first
// byte tells how many follow and how many of its own bits count: E2 96 88 has two more bytes and
// keeps E2 & 0x0F = 2, then 2 << 6 | 0x16 = 0x96 and 0x96 << 6 | 0x08 = 0x2588. Text that ends
// early ends the glyph early.
char32_t next_glyph(const std::string& text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at++);
  int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
  char32_t glyph = more == 0 ? first : first & (0x3F >> more);
  for (; more > 0 && at < text.size(); --more) glyph = glyph << 6 | (byte(at++) & 0x3F);
  return glyph;
}

// Past the escape sequence at `at`; a control sequence that sets colours applies to `state`.
std::size_t skip_escape(const std::string& line, std::size_t at, PaneCell& state) {
  if (at + 1 >= line.size()) return line.size();
  // A character set selection is three bytes long, as in ESC ( B; the minimum keeps `at` within
  // the line when the last one is absent.
  if (line[at + 1] == '(' || line[at + 1] == ')') return std::min(at + 3, line.size());
  if (line[at + 1] != '[') return at + 2;
  // Parameters lie below 0x40, so the first byte from 0x40 to 0x7E is the final one and names the
  // function. Without one the rest of the line is skipped and the state stays as it was.
  std::size_t end = at + 2;
  while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E)) ++end;
  if (end == line.size()) return end;
  if (line[end] == 'm') apply_sgr(parameters(line.substr(at + 2, end - at - 2)), state);
  return end + 1;
}

std::string describe(const PaneCell& cell) {
  std::ostringstream text;
  std::string glyph;
  append_utf8(glyph, cell.glyph);
  text << "'" << glyph << "' fg " << cell.foreground << " bg " << cell.background
       << (cell.bold ? " bold" : "") << (cell.other ? " +other" : "");
  return text.str();
}

}  // namespace

PaneCells parse_capture(const std::string& capture, int columns) {
  PaneCells rows;
  PaneCell state;
  std::istringstream lines(capture);
  for (std::string line; std::getline(lines, line);) {
    std::vector<PaneCell> row;
    for (std::size_t at = 0; at < line.size();) {
      if (line[at] == '\x1b') {
        at = skip_escape(line, at, state);
        continue;
      }
      PaneCell cell = state;
      cell.glyph = next_glyph(line, at);
      row.push_back(cell);
    }
    // Pads a short row with blank cells in the terminal's own colours but never cuts a long one:
    // with 80 columns a row of 82 cells keeps all 82, and differences() still looks at the last
    // two.
    row.resize(static_cast<std::size_t>(std::max(columns, static_cast<int>(row.size()))));
    rows.push_back(std::move(row));
  }
  return rows;
}

PaneCell expected_cell(const Cell& cell, Colours colours) {
  // The low four bits are the foreground, the next three the background; the top bit is left out.
  // Attribute 0x1E is foreground 14 on background 1: with sixteen colours 11 on 4, with eight
  // colours 3 on 4 and bold.
  const int foreground = cell.attribute & 0x0F, background = cell.attribute >> 4 & 0x07;
  PaneCell expected;
  expected.glyph = cp437_glyph(cell.character);
  switch (colours) {
    case Colours::sixteen:
      expected.foreground = ansi_of_pc[foreground];
      expected.background = ansi_of_pc[background];
      break;
    case Colours::eight:
      expected.foreground = ansi_of_pc[foreground & 7];
      expected.background = ansi_of_pc[background];
      expected.bold = foreground >= 8;
      break;
    case Colours::none:
      expected.bold = foreground >= 8;
      break;
  }
  return expected;
}

std::vector<std::string> differences(const PaneCells& pane, const Screen& screen, Colours colours,
                                     std::size_t limit) {
  std::vector<std::string> found;
  // Positions are reported as column, row, counted from 1. Past the limit the scan goes on, but
  // nothing more is added.
  auto report = [&](std::size_t row, std::size_t column, const std::string& what) {
    if (found.size() < limit)
      found.push_back("(" + std::to_string(column + 1) + ", " + std::to_string(row + 1) +
                      "): " + what);
  };
  // The pane sets the range: screen cells beyond its rows and columns are not compared, and an
  // empty pane gives no differences.
  for (std::size_t row = 0; row < pane.size(); ++row) {
    for (std::size_t column = 0; column < pane[row].size(); ++column) {
      const PaneCell& shown = pane[row][column];
      if (row < Screen::rows && column < Screen::columns) {
        const PaneCell wanted = expected_cell(
            screen.cell(static_cast<int>(column) + 1, static_cast<int>(row) + 1), colours);
        if (shown != wanted)
          report(row, column, "shows " + describe(shown) + ", wanted " + describe(wanted));
      } else if (shown.glyph != U' ' || shown.other) {
        report(row, column, "outside the screen shows " + describe(shown));
      }
    }
  }
  return found;
}

std::vector<std::string> visible_rows(const Screen& screen, int columns, int rows) {
  std::vector<std::string> visible;
  for (int row = 1; row <= std::min(rows, Screen::rows); ++row) {
    std::string text;
    for (int column = 1; column <= std::min(columns, Screen::columns); ++column)
      append_utf8(text, cp437_glyph(screen.cell(column, row).character));
    // On a row of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    visible.push_back(text);
  }
  for (int row = Screen::rows + 1; row <= rows; ++row) visible.emplace_back();
  return visible;
}

}  // namespace tallix::test
