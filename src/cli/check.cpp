/*
 * Writes one line for each finding about the history and the config, then a summary line, and also
 * builds the one-line damage warning that other commands print. Findings pass through one counter,
 * so the summary and the returned number agree with the lines written. Findings on the history
 * file come first, then a single pass over the days feeds both the sums and the day checks, and
 * the sums are compared with the stored totals last.
 */
#include "cli/check.hpp"

#include <optional>
#include <vector>

#include "cli/totals_comparison.hpp"
#include "data/history_totals.hpp"
#include "files/bbs_files.hpp"
#include "stats/wording.hpp"

namespace tallix {

namespace {

class Findings {
 public:
  explicit Findings(std::ostream& out) : out_(out) {}

  // Counts the finding and starts its line; the caller must write the text and the newline to the
  // returned stream.
  std::ostream& add(const std::string& where) {
    ++count_;
    return out_ << where << ": ";
  }
  std::ostream& add_day(std::int64_t days_back) {
    return add("days back " + std::to_string(days_back));
  }
  std::int64_t count() const { return count_; }

 private:
  std::ostream& out_;
  std::int64_t count_ = 0;
};

}  // namespace

std::int64_t run_check(std::ostream& out, const CheckInput& input) {
  Findings findings(out);
  const std::int64_t count = input.days.count();
  if (input.partial_bytes > 0)
    findings.add(input.history_name)
        << input.partial_bytes << " bytes past the last whole record (a partial record)\n";
  if (!input.pending_intent.empty())
    findings.add(input.pending_intent)
        << "a delete or insert was cut short; the editor settles it at its next start, and "
           "until then the history may hold a day twice or lack one\n";
  if (count > most_days)
    findings.add(input.history_name)
        << count << " days, more than the " << most_days << " the editor opens\n";

  HistoryTotals totals;
  DayFindings day_findings;
  input.days.for_each([&](std::int64_t index, const DayRecord& day) {
    // Days run from oldest to newest: of 10 days, index 0 is 9 days back and index 9 is 0 days
    // back.
    const std::int64_t days_back = count - 1 - index;
    totals.add(day);
    day_findings.next(day, days_back, [&](DayFindingKind, const std::string& text) {
      findings.add_day(days_back) << text << '\n';
    });
  });

  // Held back to end the summary line. Unchecked totals are not a finding, so they leave the
  // returned count alone.
  std::string totals_note;
  const std::optional<Totals> sums = totals.totals();
  if (input.config == nullptr) {
    totals_note = "; no RENEGADE.DAT, so the totals were not checked";
  } else if (!sums) {
    totals_note = "; the totals were not checked";
  } else {
    for (const TotalField& field : compare_totals(*input.config, *sums))
      if (field.differs())
        findings.add(input.config_name) << field.name << " is " << field.stored
                                        << ", Q with Y would write " << field.history << '\n';
  }
  out << input.history_name << ": " << counted(count, "day") << ", "
      << (findings.count() == 0 ? "no findings" : counted(findings.count(), "finding"));
  out << totals_note << '\n';
  return findings.count();
}

std::string damage_warning(const CheckInput& input, const HistoryDamage& days) {
  std::vector<std::string> damage;
  if (input.partial_bytes > 0)
    damage.push_back("ends in a cut record (" + counted(input.partial_bytes, "byte") +
                     "), which is left out");
  if (!input.pending_intent.empty())
    damage.push_back("a delete or insert was cut short (" + input.pending_intent + ")");
  if (days.repeated() > 0)
    damage.push_back(counted(days.repeated(), "day") + " the same as the day before");
  if (days.long_dates() > 0)
    damage.push_back(counted(days.long_dates(), "date length byte") + " above 8");
  if (damage.empty()) return "";
  std::string line = input.history_name + ": ";
  // A history with 5 stray bytes gives "NAME: ends in a cut record (5 bytes), which is left out;
  // 'tallix check' tells more".
  for (const std::string& piece : damage) line += piece + "; ";
  return line + "'tallix check' tells more";
}

}  // namespace tallix
