#include "runtime/program_end.hpp"

#include <string_view>

namespace tallix {

namespace {

// FNV-1a folded to 16 bits; the base name keeps the value independent of the build directory.
std::uint16_t hash16(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFFu));
}

std::string_view base_name(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

ErrorLocation location_of(const SourcePlace& where) {
  ErrorLocation location{hash16(base_name(where.file_name())),
                         static_cast<std::uint16_t>(where.line())};
  if (!location.is_set()) location.offset = 1;  // 0:0 would read as "no error"
  return location;
}

void end_program(std::int16_t exit_code) {
  throw ProgramEnd{exit_code, {}};
}

void run_time_error(std::int16_t number, SourcePlace where) {
  throw ProgramEnd{number, location_of(where)};
}

}  // namespace tallix
