#include "cli/bbs_files.hpp"

#include "cli/exit_status.hpp"
#include "sys/name_lookup.hpp"

namespace tallix {

namespace {

constexpr const char* config_name = "renegade.dat";

}  // namespace

std::string config_path(FileSystem& files) {
  return config_exists(files) ? resolve_name(files, config_name).path : "RENEGADE.DAT";
}

ConfigAccess::ConfigAccess(FileSystem& files, OpenedFile::Access access)
    : file_(files, config_path(files), access) {
  if (file_.read_at(record_.bytes.data(), record_.bytes.size(), 0) != record_.bytes.size())
    throw CommandFailure(exit_status::bad_data, path() + ": shorter than one record of " +
                                                    std::to_string(ConfigRecord::size) + " bytes");
}

void ConfigAccess::write(const ConfigRecord& record) {
  file_.write_at(record.bytes.data(), record.bytes.size(), 0);
  file_.sync();
  record_ = record;
}

bool config_exists(FileSystem& files) {
  struct stat info {};
  return files.lstat(resolve_name(files, config_name).path, &info) == 0;
}

std::string history_path(FileSystem& files, const ConfigRecord& config) {
  return resolve_name(files, host_path(config.data_path()) + "history.dat").path;
}

}  // namespace tallix
