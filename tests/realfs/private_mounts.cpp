/*
 * Moves the process into a mount namespace of its own on the first call, then hands every later
 * caller the stored outcome, so even a failure is not retried.
 */
#include "private_mounts.hpp"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tallix::test {

namespace {

bool write_text(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  // Flushing here makes a refusal by the kernel show in the result instead of being lost in the
  // destructor.
  return static_cast<bool>(out.flush());
}

}  // namespace

std::string why_not(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// As root a mount namespace is enough; anyone else needs a user namespace around it, which the
// kernel may refuse.
std::string enter_private_mounts() {
  static const std::string outcome = [] {
    if (geteuid() == 0) {
      if (unshare(CLONE_NEWNS) != 0) return why_not("unshare(CLONE_NEWNS)");
    } else {
      // Read before unshare, since inside the new namespace the ids stay unmapped until the maps
      // are written.
      const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return why_not("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
      if (!write_text("/proc/self/setgroups", "deny") ||
          !write_text("/proc/self/uid_map", "0 " + uid + " 1") ||
          !write_text("/proc/self/gid_map", "0 " + gid + " 1"))
        return std::string("cannot map this user into the new user namespace");
    }
    // Without this, mounts made here could still propagate to the namespace the process came from.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return why_not("making / private");
    return std::string();
  }();
  return outcome;
}

}  // namespace tallix::test
