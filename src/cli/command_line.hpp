// The command line: tallix [-C DIR] [COMMAND [OPTIONS]], long options in the GNU style.
#pragma once

#include <span>
#include <string>

#include "cli/commands.hpp"
#include "cli/options.hpp"

namespace tallix {

struct CommandLine {
  enum class Action { editor, help, version, command, usage_error };
  Action action = Action::editor;
  std::string error;                 // usage_error: what is wrong, naming it
  const Command* command = nullptr;  // Action::command: the table's entry
  GivenOptions options;              // in the order given, those before the command too
  std::string operand;               // the file the command reads, where it reads one
};

// `args` without the program's name.
CommandLine parse_command_line(std::span<const std::string> args);

// The text of --help.
extern const char* const usage_text;

}  // namespace tallix
