// RENEGADE.DAT for the commands, found where the editor finds it.
#pragma once

#include <string>

#include "cli/opened_file.hpp"
#include "data/config_record.hpp"

namespace tallix {

class ConfigAccess {
 public:
  // Opens RENEGADE.DAT, read-only unless `access` says otherwise, and reads record 0.
  ConfigAccess(FileSystem& files, OpenedFile::Access access);

  const std::string& path() const { return file_.path(); }
  const std::string& name() const { return file_.name(); }
  const ConfigRecord& record() const { return record_; }
  // Rewrites record 0, as Q with Y does.
  void write(const ConfigRecord& record);
  void close() { file_.close(); }

 private:
  OpenedFile file_;
  ConfigRecord record_;
};

// Whether the current directory holds a RENEGADE.DAT in any letter case.
bool config_exists(FileSystem& files);
// RENEGADE.DAT as found, or the name the BBS gives it when there is none.
std::string config_path(FileSystem& files);

}  // namespace tallix
