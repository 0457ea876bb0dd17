// How a run ends: every end is a ProgramEnd thrown where it happens and caught once,
// around the whole run, by the termination routine.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/source_place.hpp"

namespace tallix {

// Where a run-time error was raised: two 16-bit words, stable from run to run of one build.
struct ErrorLocation {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;

  bool is_set() const { return segment != 0 || offset != 0; }
  friend bool operator==(const ErrorLocation&, const ErrorLocation&) = default;
};

// The segment word is a hash of the source file's base name, the offset word its line.
ErrorLocation location_of(const SourcePlace& where);

struct ProgramEnd {
  std::int16_t exit_code = 0;
  ErrorLocation location;
  // One more line for the screen after the report, never for ERRORS.LOG: what the run could not
  // open and where it looked. Empty for none.
  std::string screen_note = {};
};

// Ends the run without an error location: 0 after quit, 255 after a break.
[[noreturn]] void end_program(std::int16_t exit_code);

// Ends the run with a run-time error raised at `where`.
[[noreturn]] void run_time_error(std::int16_t number, SourcePlace where = SourcePlace::current());

}  // namespace tallix
