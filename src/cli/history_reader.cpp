/*
 * Walks the history from the first record to the last, reading up to 4096 at a time into one
 * buffer and passing each, decoded, to the visitor with its index.
 */
#include "cli/history_reader.hpp"

#include <algorithm>

#include "cli/exit_status.hpp"

namespace tallix {

void HistoryReader::for_each(const Visitor& visit) {
  const std::int64_t total = count();
  std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min(total, chunk_records)) *
                                  DayRecord::size);
  DayRecord::Bytes bytes;
  for (std::int64_t first = 0; first < total; first += chunk_records) {
    const std::int64_t records = std::min(chunk_records, total - first);
    const std::size_t wanted = static_cast<std::size_t>(records) * DayRecord::size;
    // The count is taken once, before the loop, so a file that shrinks meanwhile gives a short
    // read and fails here instead of passing on stale buffer bytes.
    if (file_.read_at(chunk.data(), wanted, first * DayRecord::size) != wanted)
      throw CommandFailure(exit_status::io_error, name() + ": shortened while being read");
    for (std::int64_t i = 0; i < records; ++i) {
      const auto at = chunk.begin() + static_cast<std::ptrdiff_t>(i) * DayRecord::size;
      std::copy(at, at + DayRecord::size, bytes.begin());
      visit(first + i, decode_day(bytes));
    }
  }
}

}  // namespace tallix
