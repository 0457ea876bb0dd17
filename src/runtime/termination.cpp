/*
 * Turns the end of a run into its exit status. The handler from the slot runs first, and the error
 * line is written after it, from the state as it then stands and only if a location is set.
 */
#include "runtime/termination.hpp"

#include <cstdio>

#include "runtime/hex_word.hpp"

namespace tallix {

std::string default_report(const TerminationState& state) {
  char number[4];
  // The mask keeps the number within three digits, which with the terminator fill the buffer: 5
  // gives "005".
  std::snprintf(number, sizeof number, "%03u", static_cast<unsigned>(state.exit_code & 0xFF));
  return "Runtime error " + std::string(number) + " at " + HexWord(state.error_location.segment) +
         ":" + HexWord(state.error_location.offset) + ".\n";
}

int terminate_program(ProgramEnd end, ExitHandlerSlot& slot,
                      const std::function<void(std::string_view)>& standard_output) {
  TerminationState state{end.exit_code, end.location, end.screen_note};
  if (ExitHandlerProc handler = slot.take()) {
    try {
      handler(state);
    } catch (const ProgramEnd& failure) {
      // A handler that ends the run itself replaces code, location and note together; other
      // exceptions go on to the caller.
      state = TerminationState{failure.exit_code, failure.location, failure.screen_note};
    }
  }
  if (state.error_location.is_set()) standard_output(default_report(state));
  return state.exit_code & 0xFF;
}

}  // namespace tallix
