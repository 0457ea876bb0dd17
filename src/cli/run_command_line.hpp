// The whole command line: options, the directory, then a command or the editor.
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "dos/drive_map.hpp"
#include "sys/file_system.hpp"

namespace tallix {

// Returns the exit status. Without a command, `run_editor` runs the interactive program in the
// directory -C named, with the drives the options and the environment map.
int run_command_line(std::span<const std::string> args, FileSystem& files, std::ostream& out,
                     std::ostream& err, const std::function<int(const DriveMap&)>& run_editor);

}  // namespace tallix
