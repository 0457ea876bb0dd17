/*
 * Finds the configuration file by name lookup, reads its one record on construction, and derives
 * the history's path from the data path in that record, so the configuration has to be read first.
 */
#include "cli/bbs_files.hpp"

#include <optional>

#include "cli/exit_status.hpp"
#include "sys/name_lookup.hpp"

namespace tallix {

namespace {

constexpr const char* config_name = "renegade.dat";

// RENEGADE.DAT as found, or nothing when the directory holds none.
std::optional<std::string> found_config(FileSystem& files) {
  std::string path = resolve_name(files, config_name).path;
  FileStatus status;
  // lstat looks at a symbolic link itself, so a link counts as found even if its target is gone.
  if (files.lstat(path, status) != 0) return std::nullopt;
  return path;
}

}  // namespace

std::string config_path(FileSystem& files) {
  return found_config(files).value_or("RENEGADE.DAT");
}

ConfigAccess::ConfigAccess(FileSystem& files, OpenedFile::Access access)
    : file_(files, config_path(files), access) {
  if (file_.read_at(record_.bytes.data(), record_.bytes.size(), 0) != record_.bytes.size())
    throw CommandFailure(exit_status::bad_data, name() + ": shorter than one record of " +
                                                    std::to_string(ConfigRecord::size) + " bytes");
}

void ConfigAccess::write(const ConfigRecord& record) {
  // The copy in memory changes last: if the write or the sync throws, record_ keeps its former
  // contents.
  file_.write_at(record.bytes.data(), record.bytes.size(), 0);
  file_.sync();
  record_ = record;
}

bool config_exists(FileSystem& files) {
  return found_config(files).has_value();
}

std::string history_path(FileSystem& files, const ConfigRecord& config) {
  return resolve_name(files, host_path(config.data_path()) + "history.dat").path;
}

}  // namespace tallix
