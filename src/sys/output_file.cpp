#include "sys/output_file.hpp"

#include <algorithm>

namespace tallix {

std::string temporary_name(const std::string& final_name, unsigned long process, int attempt) {
  // Kept short, so that a final name near the system's limit still leaves room for the
  // temporary one; cut before a whole UTF-8 character.
  std::size_t kept = std::min<std::size_t>(final_name.size(), 64);
  while (kept > 0 && kept < final_name.size() && (final_name[kept] & 0xC0) == 0x80) --kept;
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
  std::string name = ".";
  name.append(final_name, 0, kept);
  name += '.';
  name += std::to_string(process);
  name += '-';
  name += std::to_string(attempt);
  name += ".tmp";
  return name;
}

}  // namespace tallix
