// import: HISTORY.DAT written anew from rows in export's formats, all or nothing, under the
// editor's lock; the old history kept as a backup.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "dos/drive_map.hpp"
#include "render/row_writer.hpp"
#include "sys/file_system.hpp"

namespace tallix {

// What the command line asks of import.
struct ImportRequest {
  std::string input;                   // the file read, "-" for standard input
  std::optional<ExportFormat> format;  // else the extension's, else the first character's
  std::optional<std::string> history;  // else the one RENEGADE.DAT names
  bool dry_run = false;
  bool totals = false;  // then totals --write
  bool force = false;   // --totals into RENEGADE.DAT from another history
};

// The command's status: 0, 65 with each error of the input a line on `err`, or a CommandFailure.
int run_import(FileSystem& files, const ImportRequest& request, const DriveMap& drives,
               std::ostream& out, std::ostream& err);

}  // namespace tallix
