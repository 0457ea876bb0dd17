#include "sys/output_file.hpp"

#include <algorithm>

namespace tallix {

std::string temporary_name(const std::string& final_name, unsigned long process, int attempt) {
  // Kept short, so that a final name near the system's limit still leaves room for the
  // temporary one; cut before a whole UTF-8 character.
  std::size_t kept = std::min<std::size_t>(final_name.size(), 64);
  while (kept > 0 && kept < final_name.size() && (final_name[kept] & 0xC0) == 0x80) --kept;
  return "." + final_name.substr(0, kept) + "." + std::to_string(process) + "-" +
         std::to_string(attempt) + ".tmp";
}

}  // namespace tallix
