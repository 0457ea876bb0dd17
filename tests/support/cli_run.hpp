// Runs the command line in-process, or the built binary, and keeps what it printed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/day_record.hpp"
#include "dos/drive_map.hpp"
#include "sys/file_system.hpp"

namespace tallix::test {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
  bool editor_ran = false;
  DriveMap editor_drives;  // what the editor was given
};

// In-process, on `files` (the real file system when null).
CliRun run_cli(const std::vector<std::string>& args, FileSystem* files = nullptr);

#ifndef _WIN32
// The built binary, in the current directory, with no terminal and standard input empty;
// standard output closed where asked (run_binary.cpp, on POSIX).
CliRun run_binary(const std::vector<std::string>& args, bool close_output = false);
#endif

// `text` with every `from` in it, left to right, made `to`.
std::string replaced(std::string text, std::string_view from, std::string_view to);

// `text` with DATA/HISTORY.DAT, DATA/HISTORY.JNL and the backups DATA/HISTORY.00N of a
// BbsDirectory as the commands name them: as the directory holds them, in capitals, on Windows
// with backslashes.
std::string as_shown(std::string text);

// The system's words for a missing file and for a missing directory on the way to one:
// strerror's on POSIX, where they are one; on Windows the system's own messages, which Wine
// words otherwise than Windows does.
std::string no_such_file();
std::string no_such_path();

// A path as messages write it: on Windows with backslashes.
std::string native(std::string path);

// A few days covering the cases the exports must get right: the worked example of the table,
// exact halves, 65535 in every counter, an empty date, a date with a byte above 127, a date
// that needs quoting in CSV.
std::vector<DayRecord> fixture_days();

}  // namespace tallix::test
