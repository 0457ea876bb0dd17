/*
 * Serves the days of a history file in file order, taking the count from the file size and the
 * records from a separate sequential read.
 */
#include "tools/history_days.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace tallix {

namespace {

[[noreturn]] void fail(const std::string& path, int error) {
  throw std::runtime_error(path + ": " + std::strerror(error));
}

}  // namespace

std::int64_t HistoryFileDays::count() {
  std::error_code error;
  const auto size = std::filesystem::file_size(path_, error);
  if (error) fail(path_, error.value());
  // Integer division leaves out an incomplete record at the end.
  return static_cast<std::int64_t>(size / DayRecord::size);
}

void HistoryFileDays::for_each(const Visitor& visit) {
  // The pointer closes the file even when the visitor throws.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path_.c_str(), "rb"),
                                                             std::fclose);
  if (!file) fail(path_, errno);
  DayRecord::Bytes bytes;
  // Reads one whole record at a time, so an incomplete tail ends the loop unvisited, in step with
  // count().
  for (std::int64_t index = 0; std::fread(bytes.data(), bytes.size(), 1, file.get()) == 1; ++index)
    visit(index, decode_day(bytes));
  // A short read means either end of file or an error; only the error throws.
  if (std::ferror(file.get())) fail(path_, errno);
}

}  // namespace tallix
