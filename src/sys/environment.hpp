// The process's environment variables, as UTF-8.
#pragma once

#include <optional>
#include <string>

namespace tallix {

// The variable's value; nothing where it is not set.
std::optional<std::string> environment_variable(const std::string& name);

// The user's home folder, which "~" names: HOME, on Windows USERPROFILE; "" where unset.
std::string home_directory();

}  // namespace tallix
