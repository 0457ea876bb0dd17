// Line input and key reading through a scripted terminal.
#include <gtest/gtest.h>

#include "console/console.hpp"
#include "runtime/program_end.hpp"
#include "support/editor_run.hpp"
#include "support/scripted_terminal.hpp"

namespace tallix {
namespace {

using test::KeyScript;
using test::ScriptedTerminal;
using test::trimmed_row;

// Ctrl with a letter arrives as the letter's place in the alphabet: A is 1, S is 19, Z is 26.
constexpr std::uint8_t backspace = 8, ctrl_s = 19, esc = 27, ctrl_a = 1, ctrl_d = 4, ctrl_f = 6,
                       ctrl_c = 3, ctrl_z = 26;

// `result` and `echo` differ where more than `max_length` characters are typed: the limit cuts
// what is returned, not what is typed or shown.
struct LineCase {
  const char* name;
  KeyScript keys;
  std::size_t max_length;
  std::string result;
  std::string echo;  // row 5 after the entry, from column 1
};

// Each case types at (1, 5) on a fresh console.
TEST(ReadLine, EditingKeys) {
  // Erased characters stay available for recall: after Esc, Ctrl-F brings back all of "abc", while
  // Ctrl-D brings back one character at a time. An extended key is read as 0 and then a scan code,
  // and both must be dropped: 72 and 75 are also the letters H and K, which would otherwise land
  // in the entry.
  const LineCase cases[] = {
      {"plain", KeyScript().line("abc"), 8, "abc", "abc"},
      {"kept to max", KeyScript().line("123456789"), 8, "12345678", "123456789"},
      {"days-back width", KeyScript().line("12345"), 4, "1234", "12345"},
      {"enter alone", KeyScript().enter(), 8, "", ""},
      {"backspace", KeyScript().text("abc").key(backspace).enter(), 8, "ab", "ab"},
      {"ctrl-s", KeyScript().text("abc").key(ctrl_s).key(ctrl_s).enter(), 8, "a", "a"},
      {"backspace on empty", KeyScript().key(backspace).text("x").enter(), 8, "x", "x"},
      {"esc", KeyScript().text("abc").key(esc).text("z").enter(), 8, "z", "z"},
      {"ctrl-a", KeyScript().text("abc").key(ctrl_a).enter(), 8, "", ""},
      {"esc then ctrl-f", KeyScript().text("abc").key(esc).key(ctrl_f).enter(), 8, "abc", "abc"},
      {"backspace then ctrl-d",
       KeyScript().text("abc").key(backspace).key(backspace).key(ctrl_d).enter(), 8, "ab", "ab"},
      {"ctrl-d past held text", KeyScript().text("ab").key(ctrl_d).enter(), 8, "ab", "ab"},
      {"ctrl-c and ctrl-z ignored", KeyScript().text("a").key(ctrl_c).key(ctrl_z).text("b").enter(),
       8, "ab", "ab"},
      {"cursor keys ignored",
       KeyScript().text("a").extended(72).extended(75).extended(59).text("b").enter(), 8, "ab",
       "ab"},
      {"high characters kept", KeyScript().key(0xE1).key(0x82).enter(), 8, "\xE1\x82", "\xE1\x82"},
  };
  for (const LineCase& c : cases) {
    // A new terminal and console for each case, so that no earlier entry is there to be recalled.
    ScriptedTerminal terminal(c.keys);
    Console console(terminal);
    console.move_cursor(1, 5);
    EXPECT_EQ(console.read_line(c.max_length), c.result) << c.name;
    EXPECT_EQ(trimmed_row(console.screen(), 5), c.echo) << c.name;
    EXPECT_EQ(console.screen().cursor_column(), 1) << c.name;
    EXPECT_EQ(console.screen().cursor_row(), 6) << c.name;
    EXPECT_EQ(terminal.keys_left(), 0u) << c.name;
  }
}

TEST(ReadLine, CtrlDAndCtrlFReEnterThePreviousEntryUpToItsEnd) {
  // Recall copies from the previous entry at the position the new one has reached. Two Ctrl-D
  // after "hello" give "he", which then becomes the entry that the next line recalls.
  ScriptedTerminal terminal(KeyScript()
                                .line("hello")
                                .key(ctrl_d)
                                .key(ctrl_d)
                                .enter()
                                .key(ctrl_f)
                                .enter()
                                .text("HE")
                                .key(ctrl_f)
                                .enter());
  Console console(terminal);
  EXPECT_EQ(console.read_line(8), "hello");
  EXPECT_EQ(console.read_line(8), "he");
  // The buffer now holds "he", CR, LF: Ctrl-F stops at the CR.
  EXPECT_EQ(console.read_line(8), "he");
  // The two typed letters already cover "he", so Ctrl-F finds nothing more; a recall from the
  // first position would give "HEhe".
  EXPECT_EQ(console.read_line(8), "HE");
}

// Blanks are characters of the entry like any other: recall goes on over them.
TEST(ReadLine, CtrlDAndCtrlFReEnterBlanks) {
  ScriptedTerminal terminal(KeyScript()
                                .line("a b ")
                                .key(ctrl_f)
                                .enter()
                                .key(ctrl_d)
                                .key(ctrl_d)
                                .enter()
                                .text("x")
                                .key(ctrl_d)
                                .key(ctrl_d)
                                .enter());
  Console console(terminal);
  EXPECT_EQ(console.read_line(8), "a b ");
  // A recall that stopped at a blank would return just "a", and one that trimmed the entry would
  // lose the blank at its end.
  EXPECT_EQ(console.read_line(8), "a b ");
  EXPECT_EQ(console.read_line(8), "a ");
  // "a ", CR, LF: the blank at the second position comes back, the CR ends the recall.
  EXPECT_EQ(console.read_line(8), "x ");
}

TEST(ReadLine, EchoInTheCurrentAttribute) {
  ScriptedTerminal terminal(KeyScript().line("ab"));
  Console console(terminal);
  console.set_text_attribute(11);
  // Column first, then row. Enter moves from row 24 to row 25, so the echo can be read where it
  // was typed.
  console.move_cursor(3, 24);
  console.read_line(8);
  EXPECT_EQ(console.screen().cell(3, 24), (Cell{'a', 11}));
  EXPECT_EQ(console.screen().cell(4, 24), (Cell{'b', 11}));
}

TEST(ReadLine, AcceptsAtMost126Characters) {
  KeyScript keys;
  // Of the 130 characters 126 are accepted, the backspace takes the last of them and "y" fills its
  // place. The other four leave no echo: row 2 holds 126 - 80 = 46 characters. Asking for 200 does
  // not raise this limit.
  keys.text(std::string(130, 'x')).key(backspace).text("y").enter();
  ScriptedTerminal terminal(keys);
  Console console(terminal);
  console.move_cursor(1, 1);
  EXPECT_EQ(console.read_line(200), std::string(125, 'x') + "y");
  EXPECT_EQ(trimmed_row(console.screen(), 2), std::string(45, 'x') + "y");
}

TEST(ReadLine, BackspaceNeverMovesPastColumnOneOfItsRow) {
  ScriptedTerminal terminal(
      KeyScript().text(std::string(82, 'a')).key(backspace).key(backspace).key(backspace).enter());
  Console console(terminal);
  console.move_cursor(1, 1);
  // All three erases count in the entry, 82 - 3 = 79, though the third has nothing left to blank
  // on row 2. Row 1 therefore goes on showing 80 characters, one more than is returned.
  EXPECT_EQ(console.read_line(126), std::string(79, 'a'));
  // Row 2 held "aa": the first erase blanks column 2, the next two stay in column 1.
  EXPECT_EQ(trimmed_row(console.screen(), 1), std::string(80, 'a'));
  EXPECT_EQ(trimmed_row(console.screen(), 2), "");
}

TEST(ReadKey, ExtendedKeyGivesZeroThenItsScanCode) {
  ScriptedTerminal terminal(KeyScript().extended(59).key('x'));
  Console console(terminal);
  EXPECT_EQ(console.read_key(), 0);
  EXPECT_EQ(terminal.keys_left(), 1u);
  EXPECT_EQ(console.read_key(), 59);
  // The scan code comes from the console, which kept it from the first read; the terminal is not
  // asked again, so 'x' is still waiting.
  EXPECT_EQ(terminal.keys_left(), 1u);
  EXPECT_EQ(console.read_key(), 'x');
}

TEST(ReadKey, CtrlCIsAnOrdinaryKey) {
  ScriptedTerminal terminal(KeyScript().key(ctrl_c));
  Console console(terminal);
  // A break is a separate event in the script, so code 3 reaches the caller of read_key, whereas
  // read_line ignores it.
  EXPECT_EQ(console.read_key(), 3);
}

TEST(BreakCheck, BreakWhileWaitingWritesCaretCAndEndsWith255) {
  ScriptedTerminal terminal(KeyScript().brk().key('x'));
  Console console(terminal);
  console.set_text_attribute(9);
  console.move_cursor(10, 24);
  // Caught by hand because the exit code and location are checked too. The 'x' behind the break
  // must not be returned as a key.
  try {
    console.read_key();
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 255);
    EXPECT_FALSE(end.location.is_set());
  }
  EXPECT_EQ(console.screen().cell(10, 24), (Cell{'^', 9}));
  EXPECT_EQ(console.screen().cell(11, 24), (Cell{'C', 9}));
  EXPECT_EQ(console.screen().cursor_column(), 1);
  EXPECT_EQ(console.screen().cursor_row(), 25);
  EXPECT_TRUE(terminal.discarded());
}

TEST(BreakCheck, EveryConsoleWriteTestsTheFlag) {
  // Braces, because with parentheses around `KeyScript()` this line would declare a function.
  ScriptedTerminal terminal{KeyScript()};
  terminal.break_at_check(2);
  Console console(terminal);
  console.write_text("one");
  EXPECT_THROW(console.end_line(), ProgramEnd);
  // The first test of the flag falls in write_text and the second in end_line, after the cursor
  // has moved down; tested earlier, row 1 would read "one^C".
  EXPECT_EQ(trimmed_row(console.screen(), 2), "^C");
}

TEST(Console, WritesNumbersInDecimal) {
  ScriptedTerminal terminal{KeyScript()};
  Console console(terminal);
  // -1 and 65535 have the same low 16 bits, so printing both shows that neither is narrowed to 16
  // bits.
  console.write_number(-1);
  console.write_text(" ");
  console.write_number(65535);
  console.write_text(" ");
  console.write_number(-2147483648LL);
  EXPECT_EQ(trimmed_row(console.screen(), 1), "-1 65535 -2147483648");
}

TEST(Console, WaitPresentsTheScreenFirst) {
  ScriptedTerminal terminal{KeyScript()};
  Console console(terminal);
  console.write_text("shown");
  console.wait_ms(100);
  // The scripted terminal notes the wait and returns at once. This check must stop the test when
  // nothing was presented, since the next line reads the stored screen.
  ASSERT_TRUE(terminal.presented().has_value());
  EXPECT_EQ(trimmed_row(*terminal.presented(), 1), "shown");
  EXPECT_EQ(terminal.waits(), std::vector<int>{100});
}

}  // namespace
}  // namespace tallix
