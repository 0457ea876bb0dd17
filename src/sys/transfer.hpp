// A read or write that the system may do in parts: resumed until it is whole, one call fails, or
// one moves nothing (the end of a file, a full disk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "sys/system_error.hpp"

namespace tallix {

struct Transferred {
  std::size_t bytes = 0;     // moved before the transfer ended
  std::optional<int> error;  // the system error of a call that failed
};

// `move(done)` moves what is left after the first `done` bytes: the bytes moved, 0, or -1 with
// the reason in last_system_error().
template <typename Move>
Transferred transfer(std::size_t size, Move move) {
  Transferred done;
  while (done.bytes < size) {
    const std::int64_t moved = move(done.bytes);
    if (moved < 0) done.error = last_system_error();
    if (moved <= 0) break;
    done.bytes += static_cast<std::size_t>(moved);
  }
  return done;
}

// A write of `size` bytes: 0 once whole, else the system error of the call that failed, disk full
// for one that moved nothing.
inline int write_outcome(const Transferred& put, std::size_t size) {
  if (put.error) return *put.error;
  return put.bytes < size ? system_error_code(SystemError::disk_full) : 0;
}

}  // namespace tallix
