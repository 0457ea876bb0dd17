/*
 * Checks the days of a history one at a time against what it remembers of those before.
 * HistoryDamage compares raw records, while DayFindings compares the dates that can be read and
 * words each finding for the sink. Both carry state from call to call, so the days must come in
 * order, each once.
 */
#include "stats/day_findings.hpp"

#include <utility>

#include "stats/calendar_date.hpp"
#include "stats/wording.hpp"

namespace tallix {

namespace {

constexpr int minutes_per_day = 1440;

}  // namespace

HistoryDamage::Day HistoryDamage::add(const DayRecord& day) {
  // The first day has nothing before it and so never counts as a repeat.
  const Day damage{day.date.length > day.date.chars.size(), previous_ && *previous_ == day};
  long_dates_ += damage.long_date ? 1 : 0;
  repeated_ += damage.repeats ? 1 : 0;
  previous_ = day;
  return damage;
}

void DayFindings::next(const DayRecord& day, std::int64_t days_back, const Sink& found) {
  // Runs for every day, damaged or not, because it also remembers the day for the next comparison.
  const HistoryDamage::Day damaged = damage_.add(day);
  if (damaged.long_date)
    found(DayFindingKind::date_length,
          "date length byte " + std::to_string(int{day.date.length}) + " is above 8");
  if (const auto date = read_date(day.date)) {
    const std::int64_t number = day_number(*date);
    if (last_dated_ && number == *last_dated_)
      found(DayFindingKind::repeated_date,
            "date " + quoted_date(day.date) + " repeats the date of the dated day before it");
    else if (last_dated_ && number < *last_dated_)
      found(DayFindingKind::earlier_date, "date " + quoted_date(day.date) + " comes before " +
                                              quoted_date(last_dated_text_) +
                                              " of the dated day before it");
    // Moves on even to an earlier date: after 07/04, 07/02 is reported but a following 07/03 is
    // not. An unreadable date leaves it alone.
    last_dated_ = number;
    last_dated_text_ = day.date;
  } else {
    found(DayFindingKind::unreadable_date,
          "date " + quoted_date(day.date) + " does not read as MM/DD/YY");
  }
  // The older day lies one further back, hence the + 1.
  if (damaged.repeats)
    found(DayFindingKind::repeated_day, "the same 45 bytes as the day before it (days back " +
                                            std::to_string(days_back + 1) + ")");
  // Exactly 1440 minutes is still a possible day.
  if (day.active_minutes > minutes_per_day)
    found(DayFindingKind::long_day, std::to_string(day.active_minutes) +
                                        " active minutes, more than the " +
                                        std::to_string(minutes_per_day) + " of a day");
  for (const auto& [kbytes, what] :
       {std::pair{day.upload_kbytes, "uploaded"}, std::pair{day.download_kbytes, "downloaded"}})
    if (kbytes < 0)
      found(DayFindingKind::negative_kbytes,
            std::string("K-bytes ") + what + " " + std::to_string(kbytes) + " below 0");
}

}  // namespace tallix
