// The commands: one table of what each is called, which options it takes and what runs it.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.hpp"
#include "dos/drive_map.hpp"
#include "sys/file_system.hpp"

namespace tallix {

// What a command works with. Its status is the runner's result or a CommandFailure's.
struct CommandRun {
  FileSystem& files;
  const DriveMap& drives;
  std::ostream& out;
  std::ostream& err;
  const GivenOptions& options;
  const std::string& operand;  // the file the command reads, where it reads one
};

// An option of a command, with the names its value may have where it is a choice.
struct CommandOption {
  const Option* option;
  std::vector<std::string_view> choices = {};
};

// What a command takes beside its options.
enum class Operand {
  none,
  input_file  // the file it reads, "-" for standard input
};

struct Command {
  std::string_view name;
  std::vector<CommandOption> options;  // its own, beside options_of_every_command
  int (*run)(const CommandRun& run);
  Operand operand = Operand::none;

  // `option` among the command's own, or null.
  const CommandOption* own(const Option& option) const;
};

// In the order --help lists them.
std::span<const Command> commands();

}  // namespace tallix
