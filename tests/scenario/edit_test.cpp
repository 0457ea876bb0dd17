// E: the days-back prompt, the twelve fields on rows 20 to 24, and the day written back.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/field_entries.hpp"
#include "support/page_view.hpp"

namespace tallix::test {
namespace {

using Entries = std::array<std::string, 12>;

struct Edited {
  std::vector<DayRecord> history;
  RunResult run;
  std::size_t first_field_key;  // index of the first key typed for the Date field
};

// Starts at the oldest day, edits `days_back` with the twelve entries, then quits with N. A field
// asked again takes the next entry: `asked_again` Enters follow the twelve.
Edited edit(const std::vector<DayRecord>& days, std::string_view days_back, const Entries& entries,
            int asked_again = 0) {
  BbsDirectory bbs;
  bbs.with_config().with_history(days);
  KeyScript keys;
  keys.enter().key('e').line(days_back);
  for (const std::string& entry : entries) keys.line(entry);
  for (int again = 0; again < asked_again; ++again) keys.enter();
  keys.text("qn");
  Edited edited{{}, run_editor(keys), 3 + days_back.size()};
  edited.history = bbs.history();
  EXPECT_EQ(edited.run.status, 0);
  EXPECT_EQ(edited.run.terminal->keys_left(), 0u);
  return edited;
}

TEST(Edit, EnterAtEveryPromptWritesTheDayBackUnchanged) {
  std::vector<DayRecord> days = sample_days(5);
  const Edited edited = edit(days, "2", Entries{});
  EXPECT_EQ(edited.history, days);
  // An empty date is written as the row showed it.
  days[2].date = {};
  days[2].date.chars = {'j', 'u', 'n', 'k', '!', '?', '.', ','};
  const Edited empty_date = edit(days, "2", Entries{});
  EXPECT_EQ(empty_date.history[2].date.text(), "00/00/00");
  EXPECT_EQ(empty_date.history[2].date.length, 8);
}

TEST(Edit, EntriesBecomeTheFields) {
  const std::vector<DayRecord> days = sample_days(3);
  const Entries entries = {"12/31/99", "1440", "70",  "0",  "12345", " 42",
                           "+7",       "-0",   "$FF", "-5", "65535", "$7FFFFFF"};
  const Edited edited = edit(days, "0", entries);
  DayRecord expected = days[2];
  expected.date.assign("12/31/99");
  expected.active_minutes = 1440;
  expected.callers = 70;
  expected.new_users = 0;
  expected.public_posts = 12345;
  expected.private_posts = 42;
  expected.feedback = 7;
  expected.errors = 0;
  expected.uploads = 255;
  expected.upload_kbytes = -5;
  expected.downloads = 65535;
  expected.download_kbytes = 0x7FFFFFF;
  EXPECT_EQ(edited.history[2], expected);
  EXPECT_EQ(edited.history[0], days[0]);
  EXPECT_EQ(edited.history[1], days[1]);
}

// Each entry read whole: stored as its value, or (nullopt) refused with the bell and the same
// field asked again, where Enter then keeps the old value.
TEST(Edit, AnEntryThatDoesNotFitItsFieldIsAskedAgain) {
  const std::vector<DayRecord> days = sample_days(3);
  for (const FieldEntryCase& c : every_kind_of_entry()) {
    SCOPED_TRACE(testing::Message() << "field " << c.step << " '" << c.entry << "'");
    Entries entries;
    entries[static_cast<std::size_t>(c.step - 1)] = c.entry;
    const Edited edited = edit(days, "1", entries, c.stored ? 0 : 1);
    const RunResult& run = edited.run;
    const DayRecord& day = edited.history[1];
    EXPECT_EQ(field_text(day, c.step), c.stored.value_or(field_text(days[1], c.step)));
    const std::size_t refused_at = 4 + static_cast<std::size_t>(c.step) + c.entry.size();
    EXPECT_EQ(run.terminal->bells(),
              c.stored ? std::vector<std::size_t>{} : std::vector<std::size_t>{refused_at});
  }
}

// What the operator sees: each row's text in its colours, and the cursor.
std::vector<std::string> seen(const Screen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= Screen::rows; ++row) rows.push_back(colour_runs(screen, row));
  rows.push_back(std::to_string(screen.cursor_column()) + "," +
                 std::to_string(screen.cursor_row()));
  return rows;
}

// The field asked again shows as it did before the entry, the whole entry gone from rows 24 and
// 25, and takes the next entry.
TEST(Edit, ARefusedEntryLeavesTheFieldAsItWasAsked) {
  const std::vector<DayRecord> days = sample_days(3);
  const std::string long_entry(79, '9');  // row 24 to its last column but one
  const Edited edited = edit(days, "1", {"", "", long_entry, "77"}, 1);
  const RunResult& run = edited.run;
  const auto& screens = run.terminal->screens_at_keys();
  const std::size_t first_ask = 6, entered = first_ask + long_entry.size(), again = entered + 1;
  EXPECT_EQ(trimmed_row(screens.at(entered), 24), long_entry);
  EXPECT_EQ(trimmed_row(screens.at(again), 23), "Enter new value for Callers (<Enter>=Old Value):");
  EXPECT_EQ(seen(screens.at(again)), seen(screens.at(first_ask)));
  EXPECT_EQ(run.terminal->bells(), std::vector<std::size_t>{again});
  EXPECT_EQ(edited.history[1].callers, 77);
}

TEST(Edit, DateIsTakenAsTyped) {
  const std::vector<DayRecord> days = sample_days(2);
  for (std::string date : {"3/9/96", "   ", "x"}) {
    const Edited edited = edit(days, "1", Entries{date});
    EXPECT_EQ(edited.history[0].date.text(), date);
    DayRecord rest = edited.history[0];
    rest.date = days[0].date;
    EXPECT_EQ(encode(rest), encode(days[0])) << date;  // characters past the length kept
  }
  // Blanks in a counter store 0.
  EXPECT_EQ(edit(days, "1", Entries{"", "   "}).history[0].active_minutes, 0);
}

TEST(Edit, EachStepShowsTheDayCaretsPromptAndEntryRow) {
  std::vector<DayRecord> days = sample_days(20);
  const Entries entries = {"3/9/96", "720", "", "", "", "", "", "", "", "", "", ""};
  const Edited edited = edit(days, "7", entries);  // index 12, on row 16 of the page
  const auto& screens = edited.run.terminal->screens_at_keys();

  // Date, before anything is typed.
  const Screen& date = screens.at(edited.first_field_key);
  EXPECT_EQ(page_labels(date), labels_from(19, 5));  // the page stays above the editor
  EXPECT_EQ(colour_runs(date, 20),
            "12:   7 01/13/92  444   13  30.8    2   34   12   12   0   0    3  1356   12 11964");
  EXPECT_EQ(trimmed_row(date, 21), "     ^^^^^^^^");
  EXPECT_EQ(date.cell(6, 21).attribute, 14);
  EXPECT_EQ(date.cell(13, 21).attribute, 14);
  EXPECT_EQ(colour_runs(date, 23), "9:Enter new value for Date (<Enter>=Old Value)");
  EXPECT_EQ(colour_runs(date, 24), "11::");
  EXPECT_EQ(date.cursor_column(), 3);
  EXPECT_EQ(date.cursor_row(), 24);
  EXPECT_EQ(date.attribute(), 11);
  EXPECT_EQ(trimmed_row(date, 22), "");
  EXPECT_EQ(trimmed_row(date, 25), "");

  // Minutes, after the short date: the row pulled two columns left.
  const Screen& minutes = screens.at(edited.first_field_key + 7);
  DayRecord shown = days[12];
  shown.date.assign("3/9/96");
  EXPECT_EQ(colour_runs(minutes, 20),
            "12:   7 3/9/96  444   13  30.8    2   34   12   12   0   0    3  1356   12 11964");
  EXPECT_EQ(trimmed_row(minutes, 20).size(), 77u);
  EXPECT_EQ(trimmed_row(minutes, 21), std::string(14, ' ') + "^^^^");
  EXPECT_EQ(colour_runs(minutes, 23),
            "9:Enter new value for Minutes of Activity (<Enter>=Old Value):");
  EXPECT_EQ(minutes.cell(61, 23).attribute, 11);
  EXPECT_EQ(trimmed_row(minutes, 24), "");
  EXPECT_EQ(minutes.cursor_column(), 1);
  EXPECT_EQ(minutes.cursor_row(), 24);

  // Callers: %Actv and Tim/User follow the new minutes.
  const Screen& callers = screens.at(edited.first_field_key + 11);
  shown.active_minutes = 720;
  const std::string edited_row =
      "   7 3/9/96  720   13  50.0    2   55   12   12   0   0    3  1356   12 11964";
  EXPECT_EQ(trimmed_row(callers, 20), edited_row);  // %Actv and Tim/User follow
  EXPECT_EQ(trimmed_row(callers, 21), std::string(19, ' ') + "^^^^");

  // The caret marker of every later field.
  const std::pair<int, std::string> carets[] = {{31, "^^^^"},  {41, "^^^^"}, {46, "^^^^"},
                                                {51, "^^^"},   {55, "^^^"},  {59, "^^^^"},
                                                {64, "^^^^^"}, {70, "^^^^"}, {75, "^^^^^"}};
  for (std::size_t i = 0; i < std::size(carets); ++i) {
    const Screen& step = screens.at(edited.first_field_key + 12 + i);
    EXPECT_EQ(trimmed_row(step, 21),
              std::string(static_cast<std::size_t>(carets[i].first - 1), ' ') + carets[i].second)
        << i;
  }
  const Screen& last = screens.at(edited.first_field_key + 20);
  EXPECT_EQ(trimmed_row(last, 23), "Enter new value for K-byte Downloaded (<Enter>=Old Value):");

  // Afterwards the same page from its first day, with the edit.
  const Screen& after = screens.at(edited.first_field_key + 21);
  EXPECT_EQ(page_labels(after), labels_from(19, 5));
  for (int row : {19, 20, 21, 22, 23}) EXPECT_EQ(trimmed_row(after, row), "") << row;
  EXPECT_EQ(trimmed_row(after, 16), edited_row);
  EXPECT_EQ(edited.history[12], shown);
}

TEST(Edit, ADayOffThePageRedrawsThatPageUnchanged) {
  const std::vector<DayRecord> days = sample_days(40);
  const Edited edited = edit(days, "3", Entries{"01/02/03"});
  const Screen& after = edited.run.terminal->screens_at_keys().at(edited.first_field_key + 12);
  EXPECT_EQ(page_labels(after), labels_from(39, 25));
  EXPECT_EQ(edited.history[36].date.text(), "01/02/03");
}

}  // namespace
}  // namespace tallix::test
