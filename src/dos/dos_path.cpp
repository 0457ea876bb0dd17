#include "dos/dos_path.hpp"

#include <string_view>
#include <vector>

#include "dos/dos_names.hpp"
#include "sys/output_file.hpp"
#include "sys/platform_paths.hpp"

namespace tallix {

namespace {

#ifdef _WIN32
// The system has drives of its own, which a data path may mean as written, and its file system
// matches names in any letter case by itself.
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

bool is_kind(FileSystem& files, const std::string& path, FileKind kind) {
  FileStatus status;
  return files.stat(path, status) == 0 && status.kind == kind;
}

bool is_directory(FileSystem& files, const std::string& path) {
  return is_kind(files, path, FileKind::directory);
}

std::string quoted_list(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text.append(1, '\'').append(names[i]).append(1, '\'');
  }
  return text;
}

// "C:\MYBBSF~1": the drive and its first `count` names.
std::string dos_names_up_to(char letter, const std::vector<std::string>& names, std::size_t count) {
  std::string dos = std::string(1, letter) + ':';
  for (std::size_t i = 0; i < count; ++i) dos.append(1, '\\').append(names[i]);
  return dos;
}

// "C:\MYBBSF~1 may be 'My BBS Files' or 'mybbsf~1' in /home/sysop/dos ...".
Notice ambiguity(char letter, const std::vector<std::string>& names, std::size_t count,
                 const std::string& folder, const std::vector<std::string>& candidates) {
  return {dos_names_up_to(letter, names, count) + " may be ",
          quoted_list(candidates) + " in " + shown_path(folder) +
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
    std::string name = next.name.value_or(names[i]);
    // The file as asked for (HISTORY.DAT, as messages name it) where the system finds it by
    // that name anyway.
    if (host_has_drives && i + 1 == names.size() && same_ignoring_case(name, names[i]))
      name = names[i];
    found.path = joined(found.path, name);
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

// Where a short name on the way down from the drive's root into the BBS folder (the folder
// TALLIX works in, or one above it) now stands for another long name of its prefix, as a name
// added beside the BBS folder takes the number it had: what each is called now.
std::optional<Notice> renumbered_on_the_way(FileSystem& files, const DriveMapping& drive,
                                            const std::vector<std::string>& names) {
  const std::optional<FolderChain> here = working_folders(files);
  if (!here) return std::nullopt;
  std::string folder = drive.directory;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    const auto listing = files.list_directory(folder.empty() ? "." : folder);
    if (!listing) return std::nullopt;
    for (std::size_t k = 0; k < here->folders.size(); ++k) {
      if (!same_file(files, folder, here->up_to(k))) continue;
      const std::string& bbs_name = here->folders[k];
      if (const auto own = renumbered_as(*listing, names[i], bbs_name))
        return Notice{dos_names_up_to(drive.letter, names, i + 1) + " is ",
                      '"' + *match_dos_name(*listing, names[i]).name + "\" in " +
                          shown_path(folder) + " as DOSBox numbers it now; \"" + bbs_name +
                          "\" is " + *own};
    }
    const std::optional<std::string> next = match_dos_name(*listing, names[i]).name;
    if (!next) return std::nullopt;
    folder = joined(folder, *next);
  }
  return std::nullopt;
}

// A drive as the BBS folder shows it, or why it shows none: a name on the way that may mean
// several, or a short name that now means another folder.
struct Inferred {
  std::optional<DriveMapping> drive;
  std::optional<Notice> ambiguity;
  std::optional<Notice> renumbered;
  std::optional<Notice> problem() const { return ambiguity ? ambiguity : renumbered; }
};

// The drive's root as the BBS folder shows it: the longest run of the path's leading folders
// that ends the working directory's path, each name matching as DOS finds it.
Inferred inferred_drive(FileSystem& files, char letter, const std::vector<std::string>& names) {
  const std::optional<FolderChain> here = working_folders(files);
  if (!here || names.size() < 2) return {};
  const std::size_t longest = std::min(names.size() - 1, here->folders.size());
  Inferred inferred;
  for (std::size_t run = longest; run > 0; --run) {
    const std::size_t first = here->folders.size() - run;
    bool matches = true;
    for (std::size_t i = 0; i < run && matches; ++i) {
      const Found found = find_in(files, here->up_to(first + i), letter, names, i);
      if (found.problem && !inferred.ambiguity) inferred.ambiguity = found.problem;
      matches = found.name == here->folders[first + i];
    }
    if (matches)
      return {DriveMapping{letter, here->up_to(first), DriveSource::bbs_folder, "", false}, {}, {}};
  }
  for (std::size_t run = longest; run > 0 && !inferred.renumbered; --run)
    inferred.renumbered = renumbered_on_the_way(
        files,
        {letter, here->up_to(here->folders.size() - run), DriveSource::bbs_folder, "", false},
        names);
  return inferred;
}

Notice unmapped(char letter) {
  const std::string drive(1, letter);
  return {drive + ": is not mapped: ",
          std::string("see --drive ").append(drive).append("=DIR, --dosbox-conf")};
}

// Down a drive the map or the BBS folder gives; where that leads to no file because a short
// name took another folder's number, that is the problem.
DosPathLookup walk_mapped(FileSystem& files, const DriveMapping& drive,
                          const std::vector<std::string>& names) {
  if (drive.disk_image)
    return {{},
            drive,
            Notice{std::string(1, drive.letter) + ": is a disk image ",
                   std::string("(imgmount in ")
                       .append(shown_path(drive.origin))
                       .append("), which TALLIX cannot read")}};
  DosPathLookup lookup = walk_from(files, drive, names);
  FileStatus status;
  if (!lookup.problem && files.stat(lookup.found.path, status) != 0)
    lookup.problem = renumbered_on_the_way(files, drive, names);
  return lookup;
}

// On Windows, without a mapping of the letter: the system's own drive, as the path is written,
// and the BBS folder may both lead to a history. One is opened only where it is the one; where
// neither has a history, the system's folder where it exists (as before), else the BBS folder.
DosPathLookup system_or_bbs_folder(FileSystem& files, const std::string& dos_path, char letter,
                                   const std::vector<std::string>& names) {
  const ResolvedPath system = resolve_name(files, host_path(dos_path));
  const DriveMapping system_drive{letter, std::string(1, letter) + ":\\", DriveSource::system_drive,
                                  "", false};
  const Inferred inferred = inferred_drive(files, letter, names);
  std::optional<DosPathLookup> bbs;
  if (inferred.drive) bbs = walk_from(files, *inferred.drive, names);
  const bool bbs_has = bbs && !bbs->problem && is_kind(files, bbs->found.path, FileKind::regular);
  // A BBS folder whose names may mean several: it may hold a history too.
  const std::optional<Notice> unsure = bbs ? bbs->problem : inferred.ambiguity;
  if (is_kind(files, system.path, FileKind::regular)) {
    if (bbs_has && !same_file(files, system.path, bbs->found.path))
      return {{},
              std::nullopt,
              Notice{std::string(1, letter) + ": may be ",
                     shown_path(system_drive.directory) + " (this system's) or " +
                         shown_path(inferred.drive->directory) +
                         " (the BBS folder), both with a history there: choose one with --drive " +
                         std::string(1, letter) + "=DIR"}};
    if (unsure) return {{}, std::nullopt, unsure};
    return {system, system_drive, std::nullopt};
  }
  if (bbs_has || unsure) return bbs ? *bbs : DosPathLookup{{}, std::nullopt, unsure};
  if (is_directory(files, directory_prefix(system.path)))
    return {system, system_drive, std::nullopt};
  if (bbs) return walk_mapped(files, *inferred.drive, names);
  return {{}, std::nullopt, inferred.renumbered.value_or(unmapped(letter))};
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
  if (!letter) return {resolve_name(files, host_path(dos_path)), std::nullopt, std::nullopt};
  const std::vector<std::string> names = names_below_root(std::string_view(dos_path).substr(2));
  if (const DriveMapping* mapped = drives.find(*letter)) return walk_mapped(files, *mapped, names);
  if (host_has_drives) return system_or_bbs_folder(files, dos_path, *letter, names);
  const Inferred inferred = inferred_drive(files, *letter, names);
  if (inferred.drive) return walk_mapped(files, *inferred.drive, names);
  return {{}, std::nullopt, inferred.problem().value_or(unmapped(*letter))};
}

}  // namespace tallix
