// The history as the import read it, copied byte for byte into a new file beside it:
// the history's name with the extension .001 to .999, the first that no file has in any letter
// case, so that a backup never takes the place of a file it did not make. Synced, and its
// directory entry too, before the history is replaced.
#pragma once

#include <cstdint>
#include <string>

#include "cli/history_reader.hpp"

namespace tallix {

class HistoryBackup {
 public:
  // Writes the backup; a CommandFailure naming it where it cannot be made.
  HistoryBackup(FileSystem& files, HistoryReader& history);
  HistoryBackup(const HistoryBackup&) = delete;
  HistoryBackup& operator=(const HistoryBackup&) = delete;
  // A backup not kept is removed: the history it copies was never replaced.
  ~HistoryBackup();

  const std::string& path() const { return path_; }
  void keep() { kept_ = true; }

 private:
  // Creates the file under the first free name.
  int create(const std::string& history_path);
  void copy(HistoryReader& history, int fd);

  FileSystem& files_;
  std::string path_;
  bool kept_ = false;
};

}  // namespace tallix
