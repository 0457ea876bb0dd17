// The sums of a run of days (a week, a month, a year, the whole history) and its two computed
// columns in the table's digits.
#pragma once

#include <cstdint>
#include <string>

#include "data/day_record.hpp"

namespace tallix {

struct PeriodSums {
  std::uint64_t days = 0;
  std::uint64_t active_minutes = 0;
  std::uint64_t callers = 0;
  std::uint64_t new_users = 0;
  std::uint64_t public_posts = 0;
  std::uint64_t private_posts = 0;
  std::uint64_t feedback = 0;
  std::uint64_t errors = 0;
  std::uint64_t uploads = 0;
  std::int64_t upload_kbytes = 0;
  std::uint64_t downloads = 0;
  std::int64_t download_kbytes = 0;

  void add(const DayRecord& day);
  void add(const PeriodSums& other);

  // %Actv: the minutes over days × 1440, times 100, one decimal; Tim/User: minutes over callers.
  std::string active_percent() const;
  std::string minutes_per_caller() const;

  friend bool operator==(const PeriodSums&, const PeriodSums&) = default;
};

}  // namespace tallix
