// HISTORY.DAT read straight through with stdio, for the tools and benchmarks that feed the
// renderers a real file.
#pragma once

#include <string>

#include "stats/day_source.hpp"

namespace tallix {

class HistoryFileDays : public DaySource {
 public:
  explicit HistoryFileDays(std::string path) : path_(std::move(path)) {}

  // Throw std::runtime_error naming the file when it cannot be opened or read.
  std::int64_t count() override;
  void for_each(const Visitor& visit) override;

 private:
  std::string path_;
};

}  // namespace tallix
