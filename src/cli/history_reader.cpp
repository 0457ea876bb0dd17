/*
 * Reads the history once and serves later visits from memory. The first for_each hands out days
 * while the chunks come in; bytes() loads the file without visiting. Size, once asked for, is
 * remembered, so the count and the reading agree even if the file grows meanwhile.
 */
#include "cli/history_reader.hpp"

#include <algorithm>
#include <new>

#include "cli/exit_status.hpp"
#include "stats/wording.hpp"

namespace tallix {

namespace {

// Visits the whole records of `bytes`, the first of them the day of index `first`.
void visit_days(std::span<const std::uint8_t> bytes, std::int64_t first,
                const DaySource::Visitor& visit) {
  DayRecord::Bytes record;
  // Bytes after the last whole record are skipped: a file of two and a half records gives two
  // visits.
  for (std::size_t at = 0; at + DayRecord::size <= bytes.size(); at += DayRecord::size) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), DayRecord::size, record.begin());
    visit(first++, decode_day(record));
  }
}

}  // namespace

std::int64_t HistoryReader::size() {
  if (!size_) size_ = file_.size();
  return *size_;
}

void HistoryReader::for_each(const Visitor& visit) {
  if (bytes_)
    visit_days(*bytes_, 0, visit);
  else
    read(visit);
}

std::span<const std::uint8_t> HistoryReader::bytes() {
  if (!bytes_) read({});
  return *bytes_;
}

void HistoryReader::read(const Visitor& visit) {
  std::vector<std::uint8_t> bytes;
  // Far past the most days a history holds, where memory (or a 32-bit machine's sizes) ends.
  const auto too_large = [this] {
    return CommandFailure(exit_status::bad_data,
                          name() + ": " + counted(count(), "day") + ", more than can be read here");
  };
  // Compared in 64 bits before the cast below, which could cut the size short on a 32-bit machine.
  if (static_cast<std::uint64_t>(size()) > bytes.max_size()) throw too_large();
  const auto total = static_cast<std::size_t>(size());
  try {
    bytes.resize(total);
  } catch (const std::bad_alloc&) {
    throw too_large();
  }
  // A whole number of records, so none straddles two chunks and `at / DayRecord::size` is exact:
  // the second chunk begins at day chunk_records.
  constexpr auto chunk = static_cast<std::size_t>(chunk_records) * DayRecord::size;
  for (std::size_t at = 0; at < total; at += chunk) {
    const std::size_t wanted = std::min(chunk, total - at);
    if (file_.read_at(bytes.data() + at, wanted, static_cast<std::int64_t>(at)) != wanted)
      throw CommandFailure(exit_status::io_error, name() + ": shortened while being read");
    if (visit)
      visit_days(std::span(bytes).subspan(at, wanted),
                 static_cast<std::int64_t>(at / DayRecord::size), visit);
  }
  // Kept only after the last chunk: if a read fails or a visitor throws, nothing is stored and the
  // next call starts over.
  bytes_ = std::move(bytes);
}

}  // namespace tallix
