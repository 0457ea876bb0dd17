/*
 * Compares the imported days with the current ones. The constructor walks the rows and settles
 * everything: a fate for each row, whether it moved, which current days are taken, and the counts,
 * which list and summarize then only print. Both histories are held by reference, so they must
 * outlive the object unchanged. The last entry of a history is days back 0.
 */
#include "import/history_changes.hpp"

#include <string>
#include <unordered_map>
#include <vector>

#include "data/day_fields.hpp"
#include "stats/wording.hpp"

namespace tallix {

namespace {

// "days back 3 (date "07/04/97")".
std::string day_named(std::int64_t days_back, const DayRecord& day) {
  return "days back " + std::to_string(days_back) + " (date " + quoted_date(day.date) + ")";
}

// "callers 31 -> 32, date "07/04/97" -> "07/05/97"", in the order of the columns.
std::string field_changes(const DayRecord& old_day, const DayRecord& new_day) {
  std::string text;
  const auto add = [&text](std::string_view name, const std::string& from, const std::string& to) {
    if (!text.empty()) text += ", ";
    text.append(name).append(" ").append(from).append(" -> ").append(to);
  };
  for (const DayField& field : day_fields) {
    if (!field.is_number() && old_day.date != new_day.date)
      add(field.name, quoted_date(old_day.date), quoted_date(new_day.date));
    if (field.is_number() && field_value(old_day, field) != field_value(new_day, field))
      add(field.name, std::to_string(field_value(old_day, field)),
          std::to_string(field_value(new_day, field)));
  }
  return text;
}

}  // namespace

HistoryChanges::HistoryChanges(const std::vector<DayRecord>& current, const ImportedDays& imported)
    : current_(current),
      imported_(imported),
      fates_(imported.days.size(), Fate::added),
      moved_rows_(imported.days.size(), false),
      taken_(current.size(), false) {
  std::int64_t latest = -1;
  for (std::size_t row = 0; row < imported.days.size(); ++row) {
    const auto& source = imported.sources[row];
    // Fates start as added, so a row with no source, or whose day an earlier row took, needs only
    // the count.
    if (!source || taken_[static_cast<std::size_t>(*source)]) {
      ++added_;
      continue;
    }
    taken_[static_cast<std::size_t>(*source)] = true;
    const bool changed = imported.days[row] != current[static_cast<std::size_t>(*source)];
    fates_[row] = changed ? Fate::changed : Fate::kept;
    changed_ += changed ? 1 : 0;
    // A row moved if an earlier row took a later day. Sources 0, 3, 1, 2 give latest 3 at the
    // second row, so the last two count as moved and 3 does not.
    moved_rows_[row] = *source < latest;
    moved_ += moved_rows_[row] ? 1 : 0;
    latest = std::max(latest, *source);
  }
  for (const bool taken : taken_) removed_ += taken ? 0 : 1;
  // Last, because it reads the fates, moves and taken days set above.
  lost_ = count_lost();
}

std::optional<std::int64_t> HistoryChanges::kept_day(std::size_t row) const {
  // A later row on a day already taken still has a source, so the fate is asked and not the
  // source.
  if (fates_[row] == Fate::added) return std::nullopt;
  return imported_.sources[row];
}

// A day removed and a row added in its place, which then loses what the day's row would have
// kept of it: a row of the day's date anywhere (a row moved, or one of a sheet sorted anew),
// else, between the same two days kept in order, the rows added and the days removed there in
// turn (a date changed, as a diff shows a line changed).
std::int64_t HistoryChanges::count_lost() const {
  std::int64_t lost = 0;
  // Makes the row again on the removed day; a result unlike the day imported means something the
  // table does not show would be lost.
  const auto pair = [&](std::size_t row, std::size_t day) {
    lost += day_from(imported_.rows[row], &current_[day]) != imported_.days[row] ? 1 : 0;
  };
  std::vector<bool> paired(current_.size(), false);
  std::unordered_map<std::string, std::vector<std::size_t>> removed_of_date;  // latest first
  // Walked backwards so that back() is the earliest day: days 2 and 5 of one date are held as 5,
  // 2, and the first added row takes 2.
  for (std::size_t day = current_.size(); day-- > 0;)
    if (!taken_[day]) removed_of_date[current_[day].date.text()].push_back(day);
  std::vector<bool> row_paired(fates_.size(), false);
  for (std::size_t row = 0; row < fates_.size(); ++row) {
    if (fates_[row] != Fate::added) continue;
    const auto found = removed_of_date.find(imported_.days[row].date.text());
    if (found == removed_of_date.end() || found->second.empty()) continue;
    pair(row, found->second.back());
    paired[found->second.back()] = row_paired[row] = true;
    found->second.pop_back();
  }

  std::size_t next_day = 0;  // the first current day past the last one kept in order
  std::vector<std::size_t> added;
  // Days and rows are paired in order until either runs out. With days 1, 2 and 3 removed and two
  // rows added between days 0 and 4, the rows pair with 1 and 2; rows left over replace nothing
  // and are dropped.
  const auto pair_in_turn = [&](std::size_t end_day) {
    std::size_t next_added = 0;
    for (std::size_t day = next_day; day < end_day && next_added < added.size(); ++day)
      if (!taken_[day] && !paired[day]) pair(added[next_added++], day);
    added.clear();
  };
  for (std::size_t row = 0; row < fates_.size(); ++row) {
    if (fates_[row] == Fate::added) {
      if (!row_paired[row]) added.push_back(row);
    } else if (!moved_rows_[row]) {
      // Rows not moved have rising sources, so next_day never goes back; a moved row would break
      // that and is passed over.
      const auto day = static_cast<std::size_t>(*imported_.sources[row]);
      pair_in_turn(day);
      next_day = day + 1;
    }
  }
  pair_in_turn(current_.size());
  return lost;
}

void HistoryChanges::list(std::ostream& out) const {
  const auto old_count = static_cast<std::int64_t>(current_.size());
  const auto new_count = static_cast<std::int64_t>(imported_.days.size());
  for (std::size_t row = 0; row < imported_.days.size(); ++row) {
    const DayRecord& day = imported_.days[row];
    const std::int64_t new_back = new_count - 1 - static_cast<std::int64_t>(row);
    if (fates_[row] == Fate::added) {
      out << "added: " << day_named(new_back, day) << '\n';
      continue;
    }
    const std::int64_t source = *imported_.sources[row];
    const DayRecord& old_day = current_[static_cast<std::size_t>(source)];
    const std::int64_t old_back = old_count - 1 - source;
    // A row can be both changed and moved and then gets both lines.
    if (fates_[row] == Fate::changed)
      out << day_named(old_back, old_day) << ": " << field_changes(old_day, day) << '\n';
    if (moved_rows_[row])
      out << "moved: " << day_named(old_back, old_day) << ", now days back " << new_back << '\n';
  }
  for (std::size_t index = 0; index < current_.size(); ++index)
    if (!taken_[index])
      out << "removed: "
          << day_named(old_count - 1 - static_cast<std::int64_t>(index), current_[index]) << '\n';
}

void HistoryChanges::summarize(std::ostream& out) const {
  const std::pair<std::int64_t, const char*> kinds[] = {
      {changed_, "changed"}, {added_, "added"}, {removed_, "removed"}, {moved_, "moved"}};
  for (const auto& [count, kind] : kinds)
    if (count > 0) out << counted(count, "day") << ' ' << kind << '\n';
  // These days are already counted as added, so this is a note on them and no fifth kind of
  // change.
  if (lost_ > 0)
    out << counted(lost_, "day") << " made anew " << (lost_ == 1 ? "loses" : "lose")
        << " what the table does not show (the five uncounted counters, the bytes past the "
           "date); rows with their days_back keep it\n";
}

}  // namespace tallix
