/*
 * Walks a path from left to right and replaces each name that does not exist as written with a
 * directory entry that differs only in ASCII case. resolve_name tests the exact name first and has
 * match_in list the directory only when that fails. A failed lookup is no error: the name stays as
 * written. Only '/' divides names here, so a path with backslashes must go through host_path
 * first.
 */
#include "dos/name_lookup.hpp"

#include <algorithm>
#include <vector>

namespace tallix {

bool same_ignoring_case(const std::string& a, const std::string& b) {
  // Bytes outside a to z compare as they are, whatever the locale.
  auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return fold(x) == fold(y); });
}

std::string in_capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

namespace {

std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // Added even when empty: "/a/" gives "", "a" and "".
  parts.push_back(part);
  return parts;
}

bool exists(FileSystem& files, const std::string& path) {
  FileStatus status;
  // With lstat a symbolic link counts by itself, even if its target is missing.
  return files.lstat(path, status) == 0;
}

// The entry of the directory that matches `name` without regard to case, or `name` itself.
std::string match_in(FileSystem& files, const std::string& directory, const std::string& name) {
  auto names = files.list_directory(directory.empty() ? "." : directory);
  if (!names) return name;
  // Sorting makes the choice independent of listing order: of "Data" and "DATA", "DATA" wins.
  std::sort(names->begin(), names->end());
  for (const std::string& candidate : *names)
    if (same_ignoring_case(candidate, name)) return candidate;
  return name;
}

}  // namespace

std::string host_path(std::string dos_path) {
  std::replace(dos_path.begin(), dos_path.end(), '\\', '/');
  return dos_path;
}

ResolvedPath resolve_name(FileSystem& files, const std::string& path) {
  const std::vector<std::string> parts = split(path);
  ResolvedPath resolved;
  std::string& built = resolved.path;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool last = i + 1 == parts.size();
    if (i > 0) built += '/';
    // Empty parts are kept, so a leading '/' survives.
    if (part.empty() || part == "." || part == "..") {
      built += part;
      continue;
    }
    const std::string directory = built;
    std::string candidate = built + part;
    if (!exists(files, candidate)) candidate = directory + match_in(files, directory, part);
    // Only a missing directory clears the flag, not a missing last name.
    if (!last && !exists(files, candidate)) resolved.parent_found = false;
    built = candidate;
  }
  return resolved;
}

}  // namespace tallix
