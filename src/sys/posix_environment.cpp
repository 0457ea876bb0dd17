/*
 * Copies each value out of getenv at once, as later changes to the environment may invalidate its
 * pointer.
 */
#include <cstdlib>

#include "sys/environment.hpp"

namespace tallix {

std::optional<std::string> environment_variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string home_directory() {
  return environment_variable("HOME").value_or("");
}

}  // namespace tallix
