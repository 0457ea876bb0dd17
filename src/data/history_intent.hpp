// The intent record of a D or I: what HISTORY.JNL holds while the records move. It keeps the
// records the command rewrites as they stood before it, so that the command's result can be
// written again from it whatever state an interruption left the file in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/day_record.hpp"

namespace tallix {

// The fixed part of an intent record before the tail.
inline constexpr std::size_t intent_header_size = 28;
// The most records a tail holds: those of a whole history.
inline constexpr std::uint32_t most_intent_records = static_cast<std::uint32_t>(most_days);
// The longest whole intent record: a header and every day of a full history.
inline constexpr std::size_t longest_intent =
    intent_header_size + std::size_t{most_intent_records} * DayRecord::size;

enum class HistoryCommand : std::uint8_t { delete_day = 'D', insert_day = 'I' };

struct HistoryIntent {
  HistoryCommand command = HistoryCommand::delete_day;
  std::uint32_t index = 0;         // D: the day removed; I: the place of the empty day
  std::uint32_t count = 0;         // records before the command
  std::vector<std::uint8_t> tail;  // records index to count - 1 before the command

  friend bool operator==(const HistoryIntent&, const HistoryIntent&) = default;
};

// Magic, command, index, count, record count of the tail, checksum, then the tail.
std::vector<std::uint8_t> encode_intent(const HistoryIntent& intent);
// nullopt for anything but a whole intent record: a torn one was never made durable, so the
// command it names never began to move records.
std::optional<HistoryIntent> decode_intent(std::span<const std::uint8_t> bytes);

// Records index on as the command leaves them.
std::vector<std::uint8_t> tail_after(const HistoryIntent& intent);
// Records in the file after the command.
std::uint32_t count_after(const HistoryIntent& intent);

}  // namespace tallix
