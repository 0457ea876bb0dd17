// import: HISTORY.DAT written anew from rows in export's formats, all or nothing, under the
// editor's lock; the old history kept as a backup.
#pragma once

#include <ostream>

#include "cli/command_line.hpp"
#include "dos/drive_map.hpp"
#include "sys/file_system.hpp"

namespace tallix {

// The command's status: 0, 65 with each error of the input a line on `err`, or a CommandFailure.
int run_import(FileSystem& files, const CommandLine& line, const DriveMap& drives,
               std::ostream& out, std::ostream& err);

}  // namespace tallix
