// The 80x25 text screen: the truth that a terminal only presents.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tallix {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Positions are (column, row), both counted from 1.
class Screen {
 public:
  static constexpr int columns = 80;
  static constexpr int rows = 25;

  Screen();

  const Cell& cell(int column, int row) const { return cells_[index(column, row)]; }
  int cursor_column() const { return column_; }
  int cursor_row() const { return row_; }
  std::uint8_t attribute() const { return attribute_; }

  void set_attribute(std::uint8_t attribute) { attribute_ = attribute; }
  // Blanks every cell in the current attribute; cursor to (1, 1).
  void clear();
  // Outside 1..80 or 1..25 nothing happens.
  void move_cursor(int column, int row);
  // Writes one character at the cursor and advances, wrapping after column 80 and scrolling
  // below row 25.
  void put(std::uint8_t character);
  // Carriage return and line feed.
  void end_line();

  // The characters of a row, trailing blanks included.
  std::string row_text(int row) const;

 private:
  static std::size_t index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * columns + (column - 1));
  }
  void line_feed();

  std::array<Cell, columns * rows> cells_;
  int column_ = 1;
  int row_ = 1;
  std::uint8_t attribute_ = 7;
};

}  // namespace tallix
