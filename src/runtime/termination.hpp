// The one routine through which every end of the program passes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/program_end.hpp"

namespace tallix {

struct TerminationState {
  std::int16_t exit_code = 0;
  ErrorLocation error_location;
  std::string screen_note = {};  // as the ProgramEnd carried it
};

using ExitHandlerProc = std::function<void(TerminationState&)>;

// Holds at most one exit handler; taking it empties the slot, so it runs at most once.
class ExitHandlerSlot {
 public:
  void install(ExitHandlerProc handler) { handler_ = std::move(handler); }
  ExitHandlerProc take() { return std::exchange(handler_, nullptr); }
  bool empty() const { return !handler_; }

 private:
  ExitHandlerProc handler_;
};

// "Runtime error NNN at SSSS:OOOO." and a line end.
std::string default_report(const TerminationState& state);

// Runs the installed handler once, prints the default report on standard output while the
// error location is still set afterwards, and returns the exit status (low 8 bits of the code).
// A ProgramEnd thrown by the handler replaces the state it was given.
int terminate_program(ProgramEnd end, ExitHandlerSlot& slot,
                      const std::function<void(std::string_view)>& standard_output);

}  // namespace tallix
