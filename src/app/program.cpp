/*
 * Runs the editor on one console until a ProgramEnd is thrown, turns that into the exit status,
 * and hands over the collected output last.
 */
#include "app/program.hpp"

#include <memory>

#include "app/editor.hpp"
#include "exitlog/exit_handler.hpp"

namespace tallix {

int run_tallix(Terminal& terminal, FileSystem& files, Clock& clock,
               const std::function<void(std::string_view)>& standard_output,
               const DriveMap& drives) {
  Console console(terminal);
  // Lives outside the try block because unwinding destroys the editor before terminate_program
  // uses the slot.
  ExitHandlerSlot slot;
  std::string printed;
  int status = 0;
  try {
    auto editor = std::make_unique<Editor>(console, files, drives, slot,
                                           make_exit_handler(console, files, clock));
    editor->run();
  } catch (const ProgramEnd& end) {
    status = terminate_program(end, slot, [&](std::string_view text) { printed += text; });
  }
  console.present();
  standard_output(printed);
  return status;
}

}  // namespace tallix
