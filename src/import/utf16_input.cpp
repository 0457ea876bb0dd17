#include "import/utf16_input.hpp"

#include <cstddef>

namespace tallix {

bool is_utf16(std::string_view start) {
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return true;
  // A header's ASCII names as UTF-16 put a NUL on the same side of every pair of bytes and none
  // on the other; a run of NULs alone (a device of zeros, a damaged file) is no text at all.
  const std::string_view line = start.substr(0, start.find('\n'));
  std::size_t nul_first = 0, nul_second = 0;
  const std::size_t pairs = line.size() / 2;
  for (std::size_t i = 0; i < pairs; ++i) {
    const bool first = line[2 * i] == '\0', second = line[2 * i + 1] == '\0';
    if (first == second) return false;
    ++(first ? nul_first : nul_second);
  }
  return pairs > 0 && (nul_first == pairs || nul_second == pairs);
}

}  // namespace tallix
