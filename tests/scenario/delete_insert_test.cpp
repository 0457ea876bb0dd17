// D and I: the days-back prompt, the record moves in HISTORY.DAT and the redrawn page; the
// days-back entry that D, I and E share.
#include <gtest/gtest.h>

#include <optional>

#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/page_view.hpp"

namespace tallix::test {
namespace {

struct Outcome {
  std::vector<DayRecord> history;
  std::size_t history_size;
  std::vector<int> page_after;  // the page shown once the command is done
  RunResult run;
};

// Start entry, one command key with its days-back entry, then Q N.
Outcome run_command(const std::vector<DayRecord>& days, std::string_view start, char command,
                    std::string_view entry, std::string extra_bytes = "") {
  BbsDirectory bbs;
  bbs.with_config().with_history(days, std::move(extra_bytes));
  Outcome outcome{
      {}, 0, {}, run_editor(KeyScript().line(start).key(command).line(entry).text("qn"))};
  outcome.history = bbs.history();
  outcome.history_size = bbs.history_bytes().size();
  outcome.page_after =
      page_labels(outcome.run.terminal->screens_at_keys().at(start.size() + entry.size() + 3));
  EXPECT_EQ(outcome.run.status, 0);
  return outcome;
}

std::vector<DayRecord> without(std::vector<DayRecord> days, std::size_t index) {
  days.erase(days.begin() + static_cast<std::ptrdiff_t>(index));
  return days;
}

std::vector<DayRecord> with_empty_at(std::vector<DayRecord> days, std::size_t index) {
  days.insert(days.begin() + static_cast<std::ptrdiff_t>(index), empty_day());
  return days;
}

// The keys of D, I or E on the first page, the days-back entry, for E when it names a day the
// date EDITED and Enter at every other field, then Q N.
KeyScript command_keys(char command, std::string_view entry, bool names_a_day) {
  KeyScript keys;
  keys.enter().key(command).line(entry);
  if (command == 'e' && names_a_day) {
    keys.line("EDITED");
    for (int field = 2; field <= 12; ++field) keys.enter();
  }
  return keys.text("qn");
}

// The days after those keys, `named` the days back of the day the entry names, if any.
std::vector<DayRecord> after_command(std::vector<DayRecord> days, char command,
                                     std::optional<int> named) {
  if (!named) return days;
  const auto index = days.size() - 1 - static_cast<std::size_t>(*named);
  if (command == 'd') return without(days, index);
  if (command == 'i') return with_empty_at(days, index);
  days[index].date.assign("EDITED");
  return days;
}

TEST(DaysBackPrompt, ShowsCommandWordAndTailWithTheEntryColumn) {
  struct Case {
    char command;
    std::string runs;
    int column;
  };
  const Case cases[] = {
      {'D', "9:Which \"Days Back\" Number to |12:DELETE, |9:<Enter>=Abort:", 52},
      {'I', "9:Which \"Days Back\" Number to |12:INSERT |9:before, <Enter>=Abort:", 59},
      {'E', "9:Which \"Days Back\" Number to |12:EDIT, |9:<Enter>=Abort:", 50},
  };
  for (const Case& c : cases) {
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(20));
    const RunResult run =
        run_editor(KeyScript().enter().key(c.command).text("7").enter().text("qn"));
    const Screen& prompt = run.terminal->screens_at_keys().at(2);
    EXPECT_EQ(colour_runs(prompt, 24), c.runs);
    EXPECT_EQ(prompt.cursor_column(), c.column);
    EXPECT_EQ(prompt.attribute(), 11);
    EXPECT_EQ(prompt.cell(c.column - 1, 24).attribute, 11);  // the space before the entry
    const Screen& typed = run.terminal->screens_at_keys().at(3);
    EXPECT_EQ(typed.cell(c.column, 24), (Cell{'7', 11}));
  }
}

// The index of the quit key that follows the command: the screen before it shows the page
// and the command line after the command.
std::size_t quit_key(std::string_view start, std::string_view entry) {
  return start.size() + entry.size() + 3;
}

TEST(Delete, RemovesTheNamedDayAndRedrawsFromTheSameRecord) {
  struct Case {
    const char* name;
    int days;
    std::string start, entry, partial_record;
    std::size_t removed;
    std::vector<int> page;
  };
  const Case cases[] = {
      {"the newest: nothing moves", 20, "", "0", "", 19, labels_from(18, 4)},
      {"the oldest: every other day moves", 20, "", "19", "", 0, labels_from(18, 4)},
      {"mid-way", 20, "", "7", "", 12, labels_from(18, 4)},
      {"leading blanks", 20, "", "  7", "", 12, labels_from(18, 4)},
      {"five characters, read whole", 20, "", "00007", "", 12, labels_from(18, 4)},
      {"the only day", 1, "", "0", "", 0, {}},
      // Start entry 0: the page is the newest day alone (page_top 1), and no row remains.
      {"the page began with the newest day", 5, "0", "3", "", 1, {}},
      {"partial records are cut with the day", 2, "", "0", std::string(10, 'x'), 1, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<DayRecord> days = sample_days(c.days);
    const Outcome outcome = run_command(days, c.start, 'd', c.entry, c.partial_record);
    EXPECT_EQ(outcome.history, without(days, c.removed));
    EXPECT_EQ(outcome.history_size, 45u * static_cast<std::size_t>(c.days - 1));
    EXPECT_EQ(outcome.page_after, c.page);
    EXPECT_EQ(outcome.run.row_before_key(quit_key(c.start, c.entry), 24).substr(0, 7), "<Enter>");
  }
}

TEST(Delete, StartedMidWayRenumbersThePageAndPagesBackToTheOldest) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(50));
  const RunResult run = run_editor(KeyScript().line("44").key('d').line("40").key('p').text("qn"));
  EXPECT_EQ(page_labels(run.terminal->screens_at_keys().at(7)), labels_from(43, 29));
  EXPECT_EQ(page_labels(run.terminal->screens_at_keys().at(8)), labels_from(48, 34));
  EXPECT_EQ(bbs.history(), without(sample_days(50), 9));
}

TEST(Insert, PutsAnEmptyDayBeforeTheChosenOne) {
  struct Case {
    const char* name;
    int days;
    std::string entry, partial_record;
    std::size_t at;
    std::vector<int> page;
  };
  const Case cases[] = {
      {"before the oldest", 20, "19", "", 0, labels_from(20, 6)},
      {"after the newest with 0", 20, "0", "", 19, labels_from(20, 6)},
      {"after the newest with -1", 20, "-1", "", 20, labels_from(20, 6)},
      {"mid-way", 20, "5", "", 14, labels_from(20, 6)},
      {"appended over partial records", 2, "-1", std::string(10, 'x'), 2, {2, 1, 0}},
      {"moved over partial records", 2, "1", std::string(10, 'x'), 0, {2, 1, 0}},
      {"the first day of an empty history", 0, "-1", "", 0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<DayRecord> days = sample_days(c.days);
    const Outcome outcome = run_command(days, "", 'i', c.entry, c.partial_record);
    EXPECT_EQ(outcome.history, with_empty_at(days, c.at));
    EXPECT_EQ(outcome.history_size, 45u * static_cast<std::size_t>(c.days + 1));
    EXPECT_EQ(outcome.page_after, c.page);
  }
}

TEST(Insert, ReadsBackAsAnEmptyDay) {
  const Outcome outcome = run_command(sample_days(3), "", 'i', "1");
  const DayRecord& inserted = outcome.history.at(1);
  EXPECT_EQ(inserted.date.text(), "00/00/00");
  EXPECT_EQ(encode(inserted), encode(empty_day()));
  EXPECT_EQ(outcome.run.row_before_key(4, 5),
            "   2 00/00/00    0    0   0.0    0    0    0    0   0   0    0     0    0     0");
}

TEST(Insert, AfterDeletingTheOnlyDayOfAPageThatBeganWithTheNewest) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(1));
  const RunResult run =
      run_editor(KeyScript().enter().key('d').line("0").key('i').line("-1").text("qn"));
  EXPECT_EQ(bbs.history(), std::vector<DayRecord>{empty_day()});
  // The redraw starts one before the first record, so the page shows no row.
  EXPECT_EQ(page_labels(run.terminal->screens_at_keys().at(8)), std::vector<int>{});
  EXPECT_EQ(run.status, 0);
}

// An entry that names no day aborts; so do -1 and an entry that is no number for D.
TEST(DeleteAndInsert, AbortLeavesTheFileAndRedrawsThePage) {
  struct Case {
    char command;
    std::string entry;
    int days = 20;
  };
  std::vector<Case> cases;
  for (char command : {'d', 'i'})
    for (std::string entry : {"", "20", "9999", "-2", "-50"}) cases.push_back({command, entry});
  for (std::string entry : {"-1", "x", "1x", "  ", "0 "}) cases.push_back({'d', entry});
  cases.push_back({'d', "-1", 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " '" << c.entry << "' of " << c.days);
    const std::vector<DayRecord> days = sample_days(c.days);
    const Outcome outcome = run_command(days, "", c.command, c.entry);
    EXPECT_EQ(outcome.history, days);
    EXPECT_EQ(outcome.history_size, 45u * days.size());
    EXPECT_EQ(outcome.page_after, c.days == 0 ? std::vector<int>{} : labels_from(19, 5));
  }
}

// Each entry read whole, on a history of more than 9999 days: the day it names (nullopt: the
// command aborts and the file stays as it was). D, I and E act on nothing for text that is no
// number.
TEST(DaysBackEntry, NamesTheDayOfItsWholeNumberForDeleteInsertAndEdit) {
  constexpr int count = 10001;  // days back 0 to 10000
  const std::optional<int> none;
  struct Case {
    std::string entry;
    std::optional<int> d, i, e;
  };
  const Case cases[] = {
      {"7", 7, 7, 7},
      {"42", 42, 42, 42},
      {"123", 123, 123, 123},
      {"1234", 1234, 1234, 1234},
      {"10000", 10000, 10000, 10000},  // the oldest day, past four digits
      {"00042", 42, 42, 42},           // not 4
      {"10001", none, none, none},     // one past the oldest
      {"99999", none, none, none},
      {"4294967296", none, none, none},  // past 32 bits
      {"-99999999999", none, none, none},
      {"  42", 42, 42, 42},
      {"    42", 42, 42, 42},  // not four blanks
      {"+42", 42, 42, 42},
      {"$10", 16, 16, 16},
      {"-1", none, -1, none},
      {"-2", none, none, none},
      {"  ", none, none, none},
      {"42 ", none, none, none},
      {"-", none, none, none},
      {"x", none, none, none},
      {"12x45", none, none, none},
  };
  const std::vector<DayRecord> days = sample_days(count);
  for (const Case& c : cases) {
    for (const auto& [command, named] :
         {std::pair{'d', c.d}, std::pair{'i', c.i}, std::pair{'e', c.e}}) {
      SCOPED_TRACE(testing::Message() << command << " '" << c.entry << "'");
      BbsDirectory bbs;
      bbs.with_config().with_history(days);
      const RunResult run = run_editor(command_keys(command, c.entry, named.has_value()));
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.terminal->keys_left(), 0u);
      EXPECT_EQ(bbs.history(), after_command(days, command, named));
    }
  }
}

// A date names the one day whose stored date reads as it, at the days-back prompt of D, I and E
// and at the start prompt. A date that no day has, or several days, acts on nothing and rings the
// bell; the start prompt then starts at the oldest day, as for a number that names no day. A date
// that no calendar has never matches, not even a stored date of the same text.
TEST(DayByDate, NamesTheOneDayStoredWithItForDeleteInsertEditAndStart) {
  constexpr int count = 40;  // 01/01/80 to 02/09/80: days back 39 to 0
  const auto index = [](int days_back) { return static_cast<std::size_t>(count - 1 - days_back); };
  std::vector<DayRecord> days = consecutive_days(count);
  days[index(29)].date.assign("12/01/25");
  days[index(18)].date.assign("01/23/80");  // and so is days back 17: 01/22/80 is no day's
  days[index(9)].date.assign("02/30/24");
  days[index(8)].date.assign("13/01/25");
  days[index(3)].date.assign("2/6/80");
  const std::optional<int> none;
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"01/06/80", 34},  {"1/6/80", 34},    {"1/6/1980", 34},   {"12/01/25", 29},
      {"12/1/2025", 29}, {"02/06/80", 3},   {"01/22/80", none}, {"01/23/80", none},
      {"6/15/96", none}, {"2/30/24", none}, {"13/01/25", none},
  };
  for (const auto& [entry, named] : cases) {
    for (char command : {'d', 'i', 'e', 's'}) {
      SCOPED_TRACE(testing::Message() << command << " '" << entry << "'");
      BbsDirectory bbs;
      bbs.with_config().with_history(days);
      const RunResult run =
          run_editor(command == 's' ? KeyScript().line(entry).text("qn")
                                    : command_keys(command, entry, named.has_value()));
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.terminal->keys_left(), 0u);
      EXPECT_EQ(bbs.history_bytes(),
                encode_days(command == 's' ? days : after_command(days, command, named)));
      EXPECT_EQ(run.terminal->bells().size(), named || command == 's' ? 0u : 1u);
      if (command == 's') {
        EXPECT_EQ(page_labels(run.terminal->screens_at_keys().at(entry.size() + 1)).front(),
                  named.value_or(count - 1));
      }
    }
  }
}

TEST(Insert, AFullHistoryTakesNoMoreDays) {
  BbsDirectory bbs;
  bbs.with_config().with_history_bytes(std::vector<std::uint8_t>(45 * 32767, 0));
  const auto before = bbs.history_bytes();
  const RunResult run = run_editor(KeyScript().line("0").key('i').line("0").text("qn"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(bbs.history_bytes(), before);
}

}  // namespace
}  // namespace tallix::test
