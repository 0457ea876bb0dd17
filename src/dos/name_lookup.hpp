// Finding files as a DOS system would: names written in any letter case, backslashes as
// directory separators.
#pragma once

#include <string>

#include "sys/file_system.hpp"

namespace tallix {

struct ResolvedPath {
  std::string path;          // what to open: each component exact where it exists, else the
                             // entry of that name in any letter case, else as written
  bool parent_found = true;  // false when a directory on the way does not exist
};

// Turns the separators of a DOS path into '/'. Drive letters are not mapped.
std::string host_path(std::string dos_path);

ResolvedPath resolve_name(FileSystem& files, const std::string& path);

// Whether two names match as the lookup matches them: ASCII letters in either case.
bool same_ignoring_case(const std::string& a, const std::string& b);

// The text with its ASCII letters in capitals, as DOS writes names.
std::string in_capitals(std::string text);

}  // namespace tallix
