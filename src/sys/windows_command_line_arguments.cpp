/*
 * Takes the arguments from the UTF-16 command line and returns them as UTF-8, without the program
 * name.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "sys/command_line_arguments.hpp"
#include "sys/windows_files.hpp"

namespace tallix {

std::vector<std::string> command_line_arguments(int argc, char* argv[]) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  // If the split fails, the narrow argv words serve instead.
  if (words == nullptr) return {argv + 1, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8_from_wide(words[i]));
  LocalFree(words);
  return arguments;
}

}  // namespace tallix
