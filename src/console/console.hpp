// The console operations every part of the program writes and reads through.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace tallix {

// Colour bytes of the program, all on black.
namespace colour {
inline constexpr std::uint8_t cyan = 3;
inline constexpr std::uint8_t light_grey = 7;
inline constexpr std::uint8_t light_blue = 9;
inline constexpr std::uint8_t light_cyan = 11;
inline constexpr std::uint8_t light_red = 12;
inline constexpr std::uint8_t yellow = 14;
inline constexpr std::uint8_t white = 15;
}  // namespace colour

class Console {
 public:
  static constexpr std::size_t line_buffer_size = 128;
  static constexpr std::size_t line_capacity = 126;  // the rest holds the CR LF of the entry

  explicit Console(Terminal& terminal) : terminal_(terminal) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  const Screen& screen() const { return screen_; }

  void clear_screen() { screen_.clear(); }
  void move_cursor(int column, int row) { screen_.move_cursor(column, row); }
  void set_text_attribute(std::uint8_t attribute) { screen_.set_attribute(attribute); }
  void write_text(std::string_view text);
  void write_number(std::int64_t number);
  void write_spaces(int count);
  void end_line();
  std::string read_line(std::size_t max_length);
  std::uint8_t read_key();
  void wait_ms(int milliseconds);
  void bell() { terminal_.bell(); }
  // Shows the screen as the program leaves it, whatever the terminal's size.
  void present() { terminal_.present(screen_); }

 private:
  void break_check();
  Key wait_for_key();
  const Screen& for_terminal();
  void echo(std::uint8_t character) { screen_.put(character); }
  void erase_echo();
  bool reenter_held_character(std::size_t& stored);

  Terminal& terminal_;
  Screen screen_;
  Screen size_notice_;
  bool size_notice_shown_ = false;
  std::optional<std::uint8_t> pending_key_;
  std::array<std::uint8_t, line_buffer_size> line_{};
};

// "a" to "z" become "A" to "Z"; every other code is returned unchanged.
std::uint8_t to_upper(std::uint8_t character);

}  // namespace tallix
