// A path as DOS wrote it, the data path of RENEGADE.DAT above all, as a path of this host. One
// that names a drive (C:\RG\DATA\, or C:RG\ from the drive's root) goes through the drive map,
// else through the folder TALLIX works in, which is the BBS folder as DOS saw it (on Windows
// beside the system's own drive, which may mean it as written); each name on the way is found as
// DOS would find it, a DOSBox short name too. Any other path is found as before: names in any
// letter case, backslashes as separators.
#pragma once

#include <optional>
#include <string>

#include "dos/drive_map.hpp"
#include "dos/name_lookup.hpp"
#include "sys/file_system.hpp"

namespace tallix {

struct DosPathLookup {
  ResolvedPath found;                 // what to open, unless `problem` says why nothing is
  std::optional<DriveMapping> drive;  // the mapping that led there
  std::optional<Notice> problem;      // a drive nothing maps, a name that may mean several
};

DosPathLookup resolve_dos_path(FileSystem& files, const std::string& dos_path,
                               const DriveMap& drives);

}  // namespace tallix
