/*
 * Locates RENEGADE.DAT, opens it and keeps its first record in memory beside the open file, so
 * readers get the record without touching the file again.
 */
#include "cli/config_access.hpp"

#include <optional>

#include "cli/exit_status.hpp"
#include "files/bbs_files.hpp"

namespace tallix {

namespace {

// RENEGADE.DAT as found, or nothing when the directory holds none.
std::optional<std::string> found_config(FileSystem& files) {
  std::string path = config_location(files).path;
  FileStatus status;
  // A failing lstat for whatever reason counts as no file, while a link whose target is missing
  // counts as found.
  if (files.lstat(path, status) != 0) return std::nullopt;
  return path;
}

}  // namespace

std::string config_path(FileSystem& files) {
  return found_config(files).value_or(config_shown_name);
}

ConfigAccess::ConfigAccess(FileSystem& files, OpenedFile::Access access)
    : file_(files, config_path(files), access) {
  // A longer file is accepted, as only its first record is read.
  if (file_.read_at(record_.bytes.data(), record_.bytes.size(), 0) != record_.bytes.size())
    throw CommandFailure(exit_status::bad_data, name() + ": shorter than one record of " +
                                                    std::to_string(ConfigRecord::size) + " bytes");
}

void ConfigAccess::write(const ConfigRecord& record) {
  file_.write_at(record.bytes.data(), record.bytes.size(), 0);
  file_.sync();
  // Replaced last: if the write or the sync throws, record() still returns the old contents.
  record_ = record;
}

bool config_exists(FileSystem& files) {
  return found_config(files).has_value();
}

}  // namespace tallix
