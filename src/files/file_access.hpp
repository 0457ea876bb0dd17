// How the BBS's open files are read, written and locked, for the editor and the commands alike:
// each turns an outcome into a failure its own way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "sys/file_system.hpp"
#include "sys/transfer.hpp"

namespace tallix {

// Reads `size` bytes at `offset`, resuming after a partial read; fewer only where a read fails
// or finds the end of the file.
Transferred read_fully(FileSystem& files, int fd, std::uint8_t* buffer, std::size_t size,
                       std::int64_t offset);
// Writes `size` bytes at `offset`, resuming after a partial write; fewer only where a write fails
// or moves nothing, as on a full disk.
Transferred write_fully(FileSystem& files, int fd, const std::uint8_t* buffer, std::size_t size,
                        std::int64_t offset);
// Writes all of `size` bytes at `offset`: 0, or the system error of the write that failed (disk
// full for one that moves nothing).
int write_whole(FileSystem& files, int fd, const std::uint8_t* buffer, std::size_t size,
                std::int64_t offset);

// Locks the open file against every other run: nullopt, or the system error of a lock that
// another run holds. Only that refuses the file: where the file system has no locks the file
// stays unlocked and the run goes on, as it did before locks were taken.
std::optional<int> lock_refusal(FileSystem& files, int fd);

}  // namespace tallix
