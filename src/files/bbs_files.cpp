#include "files/bbs_files.hpp"

#include "sys/platform_paths.hpp"

namespace tallix {

namespace {

#ifdef _WIN32
// Asked for as the BBS writes them, so that messages name them so: the system finds them in any
// letter case by itself.
constexpr const char* config_name = "RENEGADE.DAT";
constexpr const char* history_name = "HISTORY.DAT";
#else
constexpr const char* config_name = "renegade.dat";
constexpr const char* history_name = "history.dat";
#endif
constexpr const char* journal_name = "HISTORY.JNL";

}  // namespace

ResolvedPath config_location(FileSystem& files) {
  return resolve_name(files, config_name);
}

std::string config_folder_shown(FileSystem& files) {
  std::string folder = files.final_path(".").value_or(".");
  if (folder.starts_with("\\\\?\\")) folder.erase(0, 4);  // Windows' form of a final path
  return shown_path(folder);
}

DosPathLookup history_location(FileSystem& files, const ConfigRecord& config,
                               const DriveMap& drives) {
  return resolve_dos_path(files, history_dos_name(config), drives);
}

std::string history_dos_name(const ConfigRecord& config) {
  return config.data_path() + history_name;
}

std::string journal_location(FileSystem& files, const std::string& history_path) {
  return resolve_name(files, directory_prefix(history_path) + journal_name).path;
}

std::string error_log_location(FileSystem& files) {
  return resolve_name(files, error_log_name).path;
}

}  // namespace tallix
