// Line input over random key streams: entries one after another on one console, so that
// Ctrl-D and Ctrl-F meet whatever the earlier entries left in the line buffer.
//
// Input: the maximum length, the start column and row, the text attribute, then keys; a 0
// is an extended key whose scan code is the next byte. Every Enter ends one read_line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.hpp"
#include "support/scripted_terminal.hpp"

namespace {

constexpr std::uint8_t enter = 13;

bool is_editing_key(std::uint8_t code) {
  return code == 8 || code == 19 || code == 27 || code == 1 || code == 4 || code == 6;
}

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "read_line: %s\n", what);
  std::abort();
}

// What an entry typed without editing keys must give: its printable characters, up to the
// buffer's capacity and then the maximum length.
struct PlainTyping {
  std::string typed;
  bool edited = false;

  void key(std::uint8_t code) {
    if (is_editing_key(code)) edited = true;
    if (code >= 32 && typed.size() < tallix::Console::line_capacity)
      typed.push_back(static_cast<char>(code));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t max_length = data[0] % 131;
  const int column = 1 + data[1] % tallix::Screen::columns;
  const int row = 1 + data[2] % tallix::Screen::rows;
  const std::uint8_t attribute = data[3];

  tallix::test::KeyScript script;
  std::size_t entries = 0;
  for (std::size_t at = 4; at < size; ++at) {
    if (data[at] == 0) {
      script.extended(at + 1 < size ? data[++at] : 0);
    } else {
      script.key(data[at]);
      if (data[at] == enter) ++entries;
    }
  }
  script.enter();
  ++entries;

  tallix::test::ScriptedTerminal terminal(script);
  tallix::Console console(terminal);
  console.move_cursor(column, row);
  console.set_text_attribute(attribute);

  std::size_t item = 0;
  const auto& items = script.items();
  for (std::size_t entry = 0; entry < entries; ++entry) {
    PlainTyping plain;
    for (; items[item].key.code != enter; ++item) plain.key(items[item].key.code);
    ++item;

    const std::string result = console.read_line(max_length);
    check(result.size() <= max_length, "longer than the maximum");
    for (char c : result) check(static_cast<std::uint8_t>(c) >= 32, "control character kept");
    if (!plain.edited) check(result == plain.typed.substr(0, max_length), "typed text lost");
    const tallix::Screen& screen = console.screen();
    check(screen.cursor_column() >= 1 && screen.cursor_column() <= tallix::Screen::columns &&
              screen.cursor_row() >= 1 && screen.cursor_row() <= tallix::Screen::rows,
          "cursor off the screen");
    check(screen.cursor_column() == 1, "Enter left the cursor inside a row");
  }
  check(terminal.keys_left() == 0 && !terminal.ran_out(), "keys left over or missing");
  return 0;
}
