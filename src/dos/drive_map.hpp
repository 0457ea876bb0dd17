// Which host folder stands for each DOS drive that a data path may name (C:\RG\DATA\), and where
// that came from, so that the sysop can be told.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallix {

// Where the mapping came from; on Windows a letter may also be the system's own drive, which
// the data path leads to as written.
enum class DriveSource { command_line, environment, dosbox_conf, bbs_folder, system_drive };

struct DriveMapping {
  char letter = 'C';      // 'A' to 'Z'
  std::string directory;  // the host folder; a relative one from the current directory
  DriveSource source = DriveSource::command_line;
  std::string origin;       // the DOSBox configuration that mounts it
  bool disk_image = false;  // mounted from a disk image, which only DOSBox reads
};

// The first mapping of a letter wins, as the first mount does in DOSBox.
class DriveMap {
 public:
  void add(const DriveMapping& mapping);
  const DriveMapping* find(char letter) const;

 private:
  std::vector<DriveMapping> mappings_;
};

// The drive letter in capitals, or nothing for a character that names no drive.
std::optional<char> drive_letter(char c);

// LETTER=DIR as --drive and TALLIX_DRIVES give it ("C:=DIR" too), or why it is none.
struct DriveEntry {
  std::optional<DriveMapping> mapping;
  std::string error;
};
DriveEntry parse_drive_entry(std::string_view entry, DriveSource source);

// A folder as a DOSBox mount line takes it: "~" or "~/" at the start is the home folder (nothing
// changes where there is none).
std::string home_expanded(const std::string& folder, const std::string& home);

// TALLIX_DRIVES's entries: ';' between them, since a Windows folder holds ':'.
std::vector<std::string> split_drive_list(std::string_view list);

// A line in two pieces, the first said plainly and the second picked out, as the editor shows
// its notice on row 2; the commands write them as one.
struct Notice {
  std::string lead;
  std::string detail;
  std::string text() const { return lead + detail; }
};

// "C: is DIR (from the BBS folder)", "C: is C:\ (from this system)".
Notice mapping_notice(const DriveMapping& mapping);

}  // namespace tallix
