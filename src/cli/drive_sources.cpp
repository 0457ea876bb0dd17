/*
 * Collects drive mappings into one map, adding them in order of precedence because the first match
 * wins. Folders named by option or environment variable are expanded and checked before they are
 * added, whereas mounts from a DOSBox configuration go in as they were read. The first bad entry
 * ends the command with an exception, so no partly filled map is returned.
 */
#include "cli/drive_sources.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "cli/exit_status.hpp"
#include "cli/opened_file.hpp"
#include "dos/dosbox_mounts.hpp"
#include "sys/environment.hpp"
#include "sys/platform_paths.hpp"
#include "sys/system_error.hpp"

namespace tallix {

namespace {

constexpr const char* drives_variable = "TALLIX_DRIVES";

// A folder given by hand must be there: a mistyped one would only show later, as a missing
// history. "~" is the home folder, as in a DOSBox mount line.
void add_checked(FileSystem& files, DriveMap& map, DriveMapping mapping,
                 const std::string& given_as) {
  // Expanded before the check, so that stat and the map see the same folder.
  mapping.directory = home_expanded(mapping.directory, home_directory());
  FileStatus status;
  if (files.stat(mapping.directory, status) != 0)
    throw CommandFailure(exit_status::no_input,
                         given_as + ": " + file_reason(mapping.directory, last_system_error()));
  if (status.kind != FileKind::directory)
    throw CommandFailure(exit_status::no_input,
                         given_as + ": " + shown_path(mapping.directory) + ": not a directory");
  map.add(mapping);
}

std::string read_whole(FileSystem& files, const std::string& path) {
  OpenedFile file(files, path, OpenedFile::Access::read_only);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
  // Cut to what was really read: a file that shrank after its size was taken would otherwise end
  // in zero bytes.
  bytes.resize(file.read_at(bytes.data(), bytes.size(), 0));
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

DriveMap drive_map(FileSystem& files, const GivenOptions& options) {
  DriveMap map;
  // The mapping is used without a test, so every --drive value in `options` must already be known
  // to parse.
  for (const std::string& entry : options.values(option::drive))
    add_checked(files, map, *parse_drive_entry(entry, DriveSource::command_line).mapping,
                std::string("--drive ").append(entry));
  if (const auto list = environment_variable(drives_variable)) {
    for (const std::string& entry : split_drive_list(*list)) {
      const DriveEntry parsed = parse_drive_entry(entry, DriveSource::environment);
      // An entry that does not parse is a usage error (64); one that parses but names no folder
      // fails in add_checked with no_input (66).
      if (!parsed.mapping)
        throw CommandFailure(exit_status::usage,
                             std::string(drives_variable).append(": ").append(parsed.error));
      add_checked(files, map, *parsed.mapping,
                  std::string(drives_variable).append(" ").append(entry));
    }
  }
  for (const std::string& configuration : options.values(option::dosbox_conf))
    for (const DriveMapping& mounted :
         dosbox_mounts(read_whole(files, configuration), configuration, home_directory()))
      map.add(mounted);
  return map;
}

}  // namespace tallix
