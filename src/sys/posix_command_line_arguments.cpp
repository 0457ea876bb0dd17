/*
 * Copies the arguments after the program name; argc must be at least 1.
 */
#include "sys/command_line_arguments.hpp"

namespace tallix {

std::vector<std::string> command_line_arguments(int argc, char* argv[]) {
  return {argv + 1, argv + argc};
}

}  // namespace tallix
