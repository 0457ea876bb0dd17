#include "tty/screen_painter.hpp"

#include <algorithm>
#include <utility>

#include "data/cp437.hpp"

namespace tallix {

namespace {

constexpr char32_t unknown_glyph = 0xFFFF;  // no cell shows it

}  // namespace

ScreenPainter::ScreenPainter(TerminalControls controls, ColourDepth depth, bool unicode)
    : controls_(std::move(controls)), depth_(depth), unicode_(unicode) {}

std::string ScreenPainter::paint(const Screen& screen, int rows, int columns) {
  std::string out;
  terminal_rows_ = rows;
  terminal_columns_ = columns;
  const int painted_rows = std::min(rows, Screen::rows);
  const int painted_columns = std::min(columns, Screen::columns);
  if (painted_rows < 1 || painted_columns < 1) return out;
  if (!known_) {
    set_colour(out, CellColour{});
    out += controls_.clear;
    // Without a clear nothing on the terminal is known, and every cell goes out.
    const bool cleared = !controls_.clear.empty();
    shown_.fill(cleared ? Shown{} : Shown{unknown_glyph, {}});
    cursor_ = cleared ? std::optional<Position>(Position{}) : std::nullopt;
    known_ = true;
  }
  for (int row = 0; row < painted_rows; ++row) {
    for (int column = 0; column < painted_columns; ++column) {
      const Position at{row, column};
      const Shown cell = wanted(screen.cell(column + 1, row + 1));
      if (shown(at) == cell || scrolls_if_written(at)) continue;
      move_to(out, at);
      const int count = run_length(screen, at, painted_columns);
      put(out, at, cell, count);
      column += count - 1;
    }
  }
  move_to(out, {std::min(screen.cursor_row(), painted_rows) - 1,
                std::min(screen.cursor_column(), painted_columns) - 1});
  return out;
}

std::string ScreenPainter::finish() {
  std::string out;
  if (colour_ != CellColour{}) out += controls_.normal;
  colour_ = CellColour{};
  return out;
}

ScreenPainter::Shown ScreenPainter::wanted(const Cell& cell) const {
  return {
      unicode_ ? cp437_glyph(cell.character) : static_cast<char32_t>(ascii_glyph(cell.character)),
      cell_colour(cell.attribute, depth_)};
}

// A terminal that wraps at once scrolls when its bottom right cell is written; that one cell
// is left as it is.
bool ScreenPainter::scrolls_if_written(Position at) const {
  return controls_.auto_margin && !controls_.wrap_is_delayed && at.row == terminal_rows_ - 1 &&
         at.column == terminal_columns_ - 1;
}

// The shortest way there: an absolute move, a move along the row or the column, the start of
// this or the next row, or the cells in between written again as they are.
void ScreenPainter::move_to(std::string& out, Position target) {
  if (cursor_ && cursor_->row == target.row && cursor_->column == target.column) return;
  std::string best = controls_.move(target.row, target.column);
  auto consider = [&best](std::optional<std::string> candidate) {
    if (candidate && !candidate->empty() && candidate->size() < best.size())
      best = std::move(*candidate);
  };
  if (cursor_ && cursor_->row == target.row) {
    if (controls_.move_in_row) consider(controls_.move_in_row(target.column));
    if (target.column == 0) consider(controls_.line_start);
    if (cursor_->column < target.column) {
      if (controls_.move_right) consider(controls_.move_right(target.column - cursor_->column));
      consider(rewritten(target.row, cursor_->column, target.column));
    }
  }
  if (cursor_ && cursor_->column == target.column && controls_.move_in_column)
    consider(controls_.move_in_column(target.row));
  if (cursor_ && cursor_->row + 1 == target.row && !controls_.down.empty())
    if (const auto lead = rewritten(target.row, 0, target.column))
      consider(controls_.line_start + controls_.down + *lead);
  out += best;
  cursor_ = target;
}

// Columns `from` up to `to` of `row` as they are shown, when all are known and in the current
// colour.
std::optional<std::string> ScreenPainter::rewritten(int row, int from, int to) const {
  std::string cells;
  for (int column = from; column < to; ++column) {
    const Shown& cell = shown({row, column});
    if (cell.colour != colour_ || cell.glyph == unknown_glyph) return std::nullopt;
    append_utf8(cells, cell.glyph);
  }
  return cells;
}

// How many cells from `from` on to write as one repeated character: the run of cells alike up
// to its last changed one, when repeating is cheaper than writing them; else 1.
int ScreenPainter::run_length(const Screen& screen, Position from, int painted_columns) const {
  const Shown first = wanted(screen.cell(from.column + 1, from.row + 1));
  if (!controls_.repeat || first.glyph >= 0x80) return 1;
  int length = 1, changed = 1;
  for (int column = from.column + 1; column < painted_columns; ++column) {
    const Position at{from.row, column};
    if (wanted(screen.cell(column + 1, from.row + 1)) != first || scrolls_if_written(at)) break;
    ++length;
    if (shown(at) != first) changed = length;
  }
  const std::size_t cost = controls_.repeat(static_cast<char>(first.glyph), changed).size();
  return cost < static_cast<std::size_t>(changed) ? changed : 1;
}

void ScreenPainter::put(std::string& out, Position at, const Shown& cell, int count) {
  set_colour(out, cell.colour);
  if (count > 1)
    out += controls_.repeat(static_cast<char>(cell.glyph), count);
  else
    append_utf8(out, cell.glyph);
  for (int column = at.column; column < at.column + count; ++column) shown({at.row, column}) = cell;
  // After the last column the cursor waits there to wrap, stays, or has wrapped already.
  const int next = at.column + count;
  if (next < terminal_columns_ || (controls_.auto_margin && controls_.wrap_is_delayed))
    cursor_ = Position{at.row, next};
  else if (!controls_.auto_margin)
    cursor_ = Position{at.row, terminal_columns_ - 1};
  else
    cursor_.reset();
}

// Bold cannot be turned off alone, nor a colour back to the terminal's own: both start over
// from normal.
void ScreenPainter::set_colour(std::string& out, const CellColour& colour) {
  if (colour_ == colour) return;
  const bool start_over = !colour_ || (colour_->bold && !colour.bold) ||
                          (colour.foreground < 0 && colour_->foreground >= 0) ||
                          (colour.background < 0 && colour_->background >= 0);
  if (start_over) {
    out += controls_.normal;
    colour_ = CellColour{};
  }
  if (colour.bold && !colour_->bold) out += controls_.bold;
  if (colour.foreground >= 0 && colour.foreground != colour_->foreground)
    out += controls_.foreground(colour.foreground);
  if (colour.background >= 0 && colour.background != colour_->background)
    out += controls_.background(colour.background);
  colour_ = colour;
}

}  // namespace tallix
