// The cells and columns of a table of the report, however it is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tallix {

struct TableCell {
  std::string text;
  // Set for a number that may be written in short form.
  std::optional<std::int64_t> number;
};

inline TableCell text_cell(std::string text) {
  return {std::move(text), std::nullopt};
}

inline TableCell number_cell(std::int64_t number) {
  return {std::to_string(number), number};
}

struct TableColumn {
  std::string title;
  bool left_aligned = false;
};

}  // namespace tallix
