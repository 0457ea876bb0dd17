// How this platform writes a path: the separators it shows, where a directory part ends.
#pragma once

#include <string>

namespace tallix {

// `path` as the platform writes it in messages: on Windows with backslashes.
std::string shown_path(std::string path);

// The directory part of `path` with its last separator, or "" for a bare name: '/', and on
// Windows also '\' and the drive of "C:NAME".
std::string directory_prefix(const std::string& path);

// What follows the directory part: the file's own name.
std::string file_name(const std::string& path);

}  // namespace tallix
