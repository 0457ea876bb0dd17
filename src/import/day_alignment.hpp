// Rows paired with days by what they name, as a diff pairs the lines of two files: a longest
// sequence of pairs of equal key, in order in both sequences. Among the longest, the one with
// the most pairs that are alike in everything (`whole`); where that still leaves a choice, as
// between rows or days of one key alike in everything, the first of them pair first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tallix {

struct AlignedItem {
  std::uint32_t key = 0;    // what pairs: a small number, one for each distinct value
  std::uint32_t whole = 0;  // equal for two items alike in everything
};

// For each row, the index of the day it is paired with.
std::vector<std::optional<std::size_t>> align(std::span<const AlignedItem> rows,
                                              std::span<const AlignedItem> days);

}  // namespace tallix
