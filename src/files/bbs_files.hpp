// Where the BBS keeps its files and what it calls them: RENEGADE.DAT and ERRORS.LOG in the
// current directory, HISTORY.DAT under the data path RENEGADE.DAT names, HISTORY.JNL beside it,
// each found in any letter case. The editor and the commands ask here alike, and each reports a
// file it cannot use in its own way.
#pragma once

#include <cstdint>
#include <string>

#include "data/config_record.hpp"
#include "dos/dos_path.hpp"
#include "dos/name_lookup.hpp"
#include "sys/file_system.hpp"

namespace tallix {

// ERRORS.LOG as it is made where there is none.
inline constexpr const char* error_log_name = "ERRORS.LOG";
// RENEGADE.DAT as messages name it where there is none.
inline constexpr const char* config_shown_name = "RENEGADE.DAT";

// RENEGADE.DAT in the current directory.
ResolvedPath config_location(FileSystem& files);

// The folder RENEGADE.DAT is looked for in, the current directory, as messages name it.
std::string config_folder_shown(FileSystem& files);

// HISTORY.DAT: the first 40 characters of the data path, then "history.dat" (on Windows
// "HISTORY.DAT"), its drive (if it names one) found through `drives`. Every opener of the
// history starts from this path, so that a data path becomes a path of this host in one place.
DosPathLookup history_location(FileSystem& files, const ConfigRecord& config,
                               const DriveMap& drives);

// The data path's HISTORY.DAT as DOS names it, for messages about it.
std::string history_dos_name(const ConfigRecord& config);

// HISTORY.JNL in the directory of the history at `history_path`.
std::string journal_location(FileSystem& files, const std::string& history_path);

// ERRORS.LOG in the current directory.
std::string error_log_location(FileSystem& files);

}  // namespace tallix
