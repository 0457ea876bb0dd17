/*
 * Reads a DOSBox configuration from top to bottom and works out which drives its [autoexec]
 * section leaves mounted. dosbox_mounts cuts the text into trimmed lines, mount_line turns a mount
 * or imgmount command into a MountLine, and apply adds to or erases from the one vector of
 * mappings. Line order matters, since each command is judged against what the earlier ones left.
 * Folders are handled as text and not looked up on the disk.
 */
#include "dos/dosbox_mounts.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "dos/name_lookup.hpp"

namespace tallix {

namespace {

// The '\r' goes too, so CR LF files read like LF ones.
std::string_view trimmed(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The words of a line; double quotes hold spaces and are dropped.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> found;
  std::string word;
  // `any` tells an empty quoted word from no word at all: "" gives an empty word, two blanks in a
  // row give none.
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) found.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  // The last word has no blank after it to end it; an unclosed quote ends here too.
  if (any) found.push_back(word);
  return found;
}

// The options of mount and imgmount that take a value; every other "-" word is a switch.
constexpr std::array<std::string_view, 8> valued_options = {
    "-T", "-LABEL", "-FREESIZE", "-SIZE", "-USECD", "-FS", "-IDE", "-EL"};

struct MountLine {
  bool image = false;
  bool unmount = false;
  std::vector<std::string> arguments;  // the drive, then the folder or the images
};

std::optional<MountLine> mount_line(std::string_view line) {
  if (!line.empty() && line[0] == '@') line.remove_prefix(1);
  std::vector<std::string> all = words(line);
  if (all.empty()) return std::nullopt;
  const std::string command = in_capitals(all[0]);
  if (command != "MOUNT" && command != "IMGMOUNT") return std::nullopt;
  MountLine parsed;
  parsed.image = command == "IMGMOUNT";
  for (std::size_t i = 1; i < all.size(); ++i) {
    const std::string option = in_capitals(all[i]);
    if (option.size() < 2 || option[0] != '-') {
      parsed.arguments.push_back(all[i]);
    } else if (option == "-U") {
      parsed.unmount = true;
    } else if (std::find(valued_options.begin(), valued_options.end(), option) !=
               valued_options.end()) {
      // Steps over the option's value: in "mount -t cdrom d /cd", "cdrom" would otherwise be taken
      // for the drive.
      ++i;
    }
  }
  return parsed;
}

std::optional<char> mounted_letter(const std::string& word) {
  // "c" and "C:" both give 'C'; the "2" of an imgmount is refused by drive_letter.
  if (word.size() == 1 || (word.size() == 2 && word[1] == ':')) return drive_letter(word[0]);
  return std::nullopt;
}

void apply(const MountLine& line, const std::string& origin, const std::string& home,
           std::vector<DriveMapping>& drives) {
  if (line.arguments.empty()) return;
  const std::optional<char> letter = mounted_letter(line.arguments[0]);
  if (!letter) return;  // a BIOS drive number, or no drive at all
  const auto mounted = std::find_if(drives.begin(), drives.end(),
                                    [&](const DriveMapping& m) { return m.letter == *letter; });
  if (line.unmount) {
    if (mounted != drives.end()) drives.erase(mounted);
    return;
  }
  // Tested after the unmount, which needs only the letter.
  if (mounted != drives.end() || line.arguments.size() < 2) return;
  drives.push_back({*letter, line.image ? "" : home_expanded(line.arguments[1], home),
                    DriveSource::dosbox_conf, origin, line.image});
}

}  // namespace

std::vector<DriveMapping> dosbox_mounts(std::string_view configuration, const std::string& origin,
                                        const std::string& home) {
  std::vector<DriveMapping> drives;
  bool in_autoexec = false;
  while (!configuration.empty()) {
    // Without a further '\n', find gives npos and the rest is the last line.
    const auto end = std::min(configuration.find('\n'), configuration.size());
    const std::string_view line = trimmed(configuration.substr(0, end));
    // The min keeps the step past the '\n' from overrunning the end on that last line.
    configuration.remove_prefix(std::min(end + 1, configuration.size()));
    if (line.starts_with('[')) {
      // Any other section header ends the reading of commands.
      in_autoexec = in_capitals(std::string(line)) == "[AUTOEXEC]";
    } else if (in_autoexec && !line.starts_with('#')) {
      if (const auto mount = mount_line(line)) apply(*mount, origin, home, drives);
    }
  }
  return drives;
}

}  // namespace tallix
