#include "dos/dos_path.hpp"

#include <string_view>
#include <vector>

#include "dos/dos_names.hpp"
#include "sys/platform_paths.hpp"

namespace tallix {

namespace {

#ifdef _WIN32
// The system's own drives come first: a drive letter is mapped only where the path as written
// leads nowhere, or where the map names the letter.
constexpr bool host_has_drives = true;
#else
constexpr bool host_has_drives = false;
#endif

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

// The names of a path below its drive's root: "." dropped, ".." taking back the name before it
// and, as DOS makes a path whole, never climbing above the root.
std::vector<std::string> names_below_root(std::string_view path) {
  std::vector<std::string> names;
  std::string name;
  auto end_name = [&] {
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    name.clear();
  };
  for (char c : path) {
    if (is_separator(c))
      end_name();
    else
      name += c;
  }
  end_name();
  return names;
}

std::string joined(const std::string& directory, const std::string& name) {
  if (directory.empty() || is_separator(directory.back())) return directory + name;
  return directory + '/' + name;
}

bool is_directory(FileSystem& files, const std::string& path) {
  FileStatus status;
  return files.stat(path, status) == 0 && status.kind == FileKind::directory;
}

std::string quoted_list(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text.append(1, '\'').append(names[i]).append(1, '\'');
  }
  return text;
}

// "C:\MYBBSF~1 may be 'My BBS Files' or 'mybbsf~1' in /home/sysop/dos ...".
Notice ambiguity(char letter, const std::vector<std::string>& names, std::size_t count,
                 const std::string& folder, const std::vector<std::string>& candidates) {
  std::string dos = std::string(1, letter) + ':';
  for (std::size_t i = 0; i < count; ++i) dos.append(1, '\\').append(names[i]);
  return {dos + " may be ", quoted_list(candidates) + " in " + shown_path(folder) +
                                " (names there shift DOSBox's numbers: rename one)"};
}

struct Found {
  std::optional<std::string> name;
  std::optional<Notice> problem;
};

// The name in `folder` that DOS calls names[at]; nothing where the folder cannot be listed.
Found find_in(FileSystem& files, const std::string& folder, char letter,
              const std::vector<std::string>& names, std::size_t at) {
  const auto listing = files.list_directory(folder.empty() ? "." : folder);
  if (!listing) return {};
  DosNameMatch match = match_dos_name(*listing, names[at]);
  if (!match.candidates.empty())
    return {std::nullopt, ambiguity(letter, names, at + 1, folder, match.candidates)};
  return {match.name, std::nullopt};
}

// Down from the drive's root, each name as DOS finds it; a name not found stays as written.
DosPathLookup walk_from(FileSystem& files, const DriveMapping& drive,
                        const std::vector<std::string>& names) {
  DosPathLookup lookup{{drive.directory, is_directory(files, drive.directory)}, drive, {}};
  ResolvedPath& found = lookup.found;
  for (std::size_t i = 0; i < names.size(); ++i) {
    Found next = found.parent_found ? find_in(files, found.path, drive.letter, names, i) : Found{};
    if (next.problem) return {{}, drive, next.problem};
    found.path = joined(found.path, next.name.value_or(names[i]));
    if (i + 1 < names.size() && found.parent_found)
      found.parent_found = is_directory(files, found.path);
  }
  return lookup;
}

// The working directory as a root ("/", "C:\") and the folders below it.
struct FolderChain {
  std::string root;
  std::vector<std::string> folders;
  std::string up_to(std::size_t count) const {
    std::string path = root;
    for (std::size_t i = 0; i < count; ++i) path = joined(path, folders[i]);
    return path;
  }
};

std::optional<FolderChain> working_folders(FileSystem& files) {
  std::optional<std::string> here = files.final_path(".");
  if (!here) return std::nullopt;
  if (here->starts_with("\\\\?\\")) here->erase(0, 4);
  FolderChain chain;
  if (!here->empty() && here->front() == '/')
    chain.root = "/";
  else if (here->size() >= 2 && (*here)[1] == ':')
    chain.root = here->substr(0, 2) + '\\';
  else
    return std::nullopt;  // a network share
  chain.folders = names_below_root(std::string_view(*here).substr(chain.root.size() - 1));
  return chain;
}

// A drive as the BBS folder shows it, or why it shows none.
struct Inferred {
  std::optional<DriveMapping> drive;
  std::optional<Notice> problem;
};

// The drive's root as the BBS folder shows it: the longest run of the path's leading folders
// that ends the working directory's path, each name matching as DOS finds it.
Inferred inferred_drive(FileSystem& files, char letter, const std::vector<std::string>& names) {
  const std::optional<FolderChain> here = working_folders(files);
  if (!here || names.size() < 2) return {};
  std::optional<Notice> ambiguous;
  for (std::size_t run = std::min(names.size() - 1, here->folders.size()); run > 0; --run) {
    const std::size_t first = here->folders.size() - run;
    bool matches = true;
    for (std::size_t i = 0; i < run && matches; ++i) {
      const Found found = find_in(files, here->up_to(first + i), letter, names, i);
      if (found.problem && !ambiguous) ambiguous = found.problem;
      matches = found.name == here->folders[first + i];
    }
    if (matches)
      return {DriveMapping{letter, here->up_to(first), DriveSource::bbs_folder, "", false}, {}};
  }
  return {std::nullopt, ambiguous};
}

Notice unmapped(char letter) {
  const std::string drive(1, letter);
  return {drive + ": is not mapped: ",
          std::string("see --drive ").append(drive).append("=DIR, --dosbox-conf")};
}

}  // namespace

DosPathLookup resolve_dos_path(FileSystem& files, const std::string& dos_path,
                               const DriveMap& drives) {
  const bool network =
      dos_path.size() >= 2 && is_separator(dos_path[0]) && is_separator(dos_path[1]);
  if (network && !host_has_drives)
    return {{}, std::nullopt, Notice{"A network path: ", "it names no folder of this system"}};
  const std::optional<char> letter =
      dos_path.size() >= 2 && dos_path[1] == ':' ? drive_letter(dos_path[0]) : std::nullopt;
  const DriveMapping* mapped = letter ? drives.find(*letter) : nullptr;
  if (!letter || (!mapped && host_has_drives && is_directory(files, directory_prefix(dos_path))))
    return {resolve_name(files, host_path(dos_path)), std::nullopt, std::nullopt};
  const std::vector<std::string> names = names_below_root(std::string_view(dos_path).substr(2));
  const Inferred found =
      mapped ? Inferred{*mapped, std::nullopt} : inferred_drive(files, *letter, names);
  if (!found.drive && !found.problem && host_has_drives)
    return {resolve_name(files, host_path(dos_path)), std::nullopt, std::nullopt};
  if (!found.drive) return {{}, std::nullopt, found.problem.value_or(unmapped(*letter))};
  if (found.drive->disk_image)
    return {{},
            found.drive,
            Notice{std::string(1, *letter) + ": is a disk image ",
                   std::string("(imgmount in ")
                       .append(shown_path(found.drive->origin))
                       .append("), which TALLIX cannot read")}};
  return walk_from(files, *found.drive, names);
}

}  // namespace tallix
