// The drive map of a run from its sources, first match first: --drive, TALLIX_DRIVES, then the
// mount lines of each --dosbox-conf.
#pragma once

#include "cli/options.hpp"
#include "dos/drive_map.hpp"
#include "sys/file_system.hpp"

namespace tallix {

// Read in the directory the run works in. A bad TALLIX_DRIVES entry is a usage error; a folder
// of --drive or TALLIX_DRIVES that is no directory, or a configuration that cannot be read,
// fails with no_input.
DriveMap drive_map(FileSystem& files, const GivenOptions& options);

}  // namespace tallix
