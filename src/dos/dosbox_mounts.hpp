// The drives a DOSBox configuration mounts: the mount and imgmount lines of its [autoexec]
// section, read as DOSBox reads them and never run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/drive_map.hpp"

namespace tallix {

// The drives mounted once every line has been read: the first mount of a letter holds until a
// "mount -u" of it. A leading "~" is `home`. Each mapping names `origin` as its source.
std::vector<DriveMapping> dosbox_mounts(std::string_view configuration, const std::string& origin,
                                        const std::string& home);

}  // namespace tallix
