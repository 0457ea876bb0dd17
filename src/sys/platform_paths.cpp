/*
 * Splits a path by its text alone, without asking the system, so that the directory part and the
 * file name joined again give the same path.
 */
#include "sys/platform_paths.hpp"

#include <algorithm>

namespace tallix {

std::string shown_path(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

std::string directory_prefix(const std::string& path) {
#ifdef _WIN32
  const std::string::size_type end = path.find_last_of("/\\:");
#else
  const std::string::size_type end = path.rfind('/');
#endif
  return end == std::string::npos ? "" : path.substr(0, end + 1);
}

std::string file_name(const std::string& path) {
  return path.substr(directory_prefix(path).size());
}

}  // namespace tallix
