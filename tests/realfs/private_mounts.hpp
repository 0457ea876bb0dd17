// Mounts that stay inside this test process: a mount namespace of its own (in a user namespace
// where the test does not run as root).
#pragma once

#include <string>

namespace tallix::test {

// Empty when done (once per process), else why not.
std::string enter_private_mounts();

// The last system call's failure as "what: reason".
std::string why_not(const char* what);

}  // namespace tallix::test
