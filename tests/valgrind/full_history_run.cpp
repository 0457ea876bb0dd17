// One run of the whole program over a full 32767-day history: D of the oldest day (32766 back,
// so that every other day moves), I before the oldest then left, E of the day inserted through
// all twelve fields, then Q Y.
// Run under valgrind by CTest; it also checks that the files came out as the keys ask.
#include <cstdio>
#include <string>
#include <vector>

#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/expected_files.hpp"

namespace tallix::test {
namespace {

constexpr int full_history = 32767;
constexpr int oldest = full_history - 1;

int failed(const char* what) {
  std::fprintf(stderr, "full history run: %s\n", what);
  return 1;
}

int run() {
  std::vector<DayRecord> days = sample_days(full_history);
  BbsDirectory bbs;
  bbs.with_config().with_history(days);
  const std::vector<std::uint8_t> config_before = bbs.config_bytes();

  KeyScript keys;
  keys.enter().key('d').line(std::to_string(oldest));
  keys.key('i').line(std::to_string(oldest - 1)).key('e').line(std::to_string(oldest));
  for (const char* entry : {"12/31/99", "", "4464", "", "", "", "", "", "", "", "", "-$10"})
    keys.line(entry);
  keys.text("qy");
  const RunResult result = run_editor(keys);
  if (result.status != 0) return failed("the run did not end with quit");
  if (result.terminal->keys_left() != 0) return failed("keys left over");

  // What the three commands make of the history, as list operations.
  days.erase(days.begin());
  days.insert(days.begin(), empty_day());
  DayRecord& edited = days.front();
  edited.date.assign("12/31/99");
  edited.callers = 4464;
  edited.download_kbytes = -16;
  if (bbs.history() != days) return failed("HISTORY.DAT differs from the expected days");
  if (bbs.history_bytes().size() != full_history * DayRecord::size)
    return failed("HISTORY.DAT is not whole records");

  const std::string totals = totals_mismatch(config_before, bbs.config_bytes(), sum_days(days));
  if (!totals.empty()) return failed(totals.c_str());
  return 0;
}

}  // namespace
}  // namespace tallix::test

int main() {
  return tallix::test::run();
}
