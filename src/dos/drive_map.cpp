/*
 * Keeps the table of drive letters and converts between its entries and text. A list is cut by
 * split_drive_list, each piece is checked by parse_drive_entry, and mapping_notice words an entry
 * for display. DriveMap::add ignores a letter it already holds, so the order in which sources are
 * added decides which one wins. Letters are compared exactly, so they must already be capitals, as
 * drive_letter gives them.
 */
#include "dos/drive_map.hpp"

#include <algorithm>

#include "sys/platform_paths.hpp"

namespace tallix {

void DriveMap::add(const DriveMapping& mapping) {
  if (find(mapping.letter) == nullptr) mappings_.push_back(mapping);
}

// The pointer leads into the vector, so it must not be kept across a later add, which may move the
// entries.
const DriveMapping* DriveMap::find(char letter) const {
  const auto found = std::find_if(mappings_.begin(), mappings_.end(),
                                  [&](const DriveMapping& m) { return m.letter == letter; });
  return found == mappings_.end() ? nullptr : &*found;
}

std::optional<char> drive_letter(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  return std::nullopt;
}

DriveEntry parse_drive_entry(std::string_view entry, DriveSource source) {
  std::string quoted(1, '\'');
  quoted.append(entry).push_back('\'');
  // The first '=' divides the entry, so the folder may hold more: "c:=/bbs/a=b" gives 'C' and
  // "/bbs/a=b".
  const std::string_view::size_type equals = entry.find('=');
  if (equals == std::string_view::npos) return {std::nullopt, quoted + " is not LETTER=DIR"};
  std::string_view letter = entry.substr(0, equals);
  if (letter.size() == 2 && letter[1] == ':') letter.remove_suffix(1);
  const std::optional<char> drive = letter.size() == 1 ? drive_letter(letter[0]) : std::nullopt;
  if (!drive) return {std::nullopt, quoted + ": a drive is one letter from A to Z"};
  if (equals + 1 == entry.size()) return {std::nullopt, quoted + " names no directory"};
  return {DriveMapping{*drive, std::string(entry.substr(equals + 1)), source, "", false}, ""};
}

std::string home_expanded(const std::string& folder, const std::string& home) {
  if (home.empty()) return folder;
  // Only a "~" that stands alone or before a separator counts; "~name/dos" stays as written. The
  // separator itself is kept by substr(1).
  if (folder == "~" || folder.starts_with("~/") || folder.starts_with("~\\"))
    return home + folder.substr(1);
  return folder;
}

std::vector<std::string> split_drive_list(std::string_view list) {
  std::vector<std::string> entries;
  while (!list.empty()) {
    const std::string_view::size_type end = std::min(list.find(';'), list.size());
    // Empty entries are skipped: ";C=/a;;D=/b" gives two.
    if (end > 0) entries.emplace_back(list.substr(0, end));
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return entries;
}

Notice mapping_notice(const DriveMapping& mapping) {
  std::string from;
  switch (mapping.source) {
    case DriveSource::command_line:
      from = "--drive";
      break;
    case DriveSource::environment:
      from = "TALLIX_DRIVES";
      break;
    case DriveSource::dosbox_conf:
      from = shown_path(mapping.origin);
      break;
    case DriveSource::bbs_folder:
      from = "the BBS folder";
      break;
    case DriveSource::system_drive:
      from = "this system";
      break;
  }
  return {std::string(1, mapping.letter) + ": is ",
          shown_path(mapping.directory) + " (from " + from + ")"};
}

}  // namespace tallix
