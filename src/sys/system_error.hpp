// Why the last system call failed, in the system's own numbering: errno on POSIX, the Windows
// error code on Windows. The file seam's calls leave it there; fakes of the seam set it as the
// real calls would.
#pragma once

#include <string>

namespace tallix {

int last_system_error();
void set_last_system_error(int code);

// The system's words for an error, for messages on standard error.
std::string system_error_text(int code);

// Errors the program tells apart by their meaning.
// path_not_found: a directory on the way is missing (on POSIX the same code as not_found).
enum class SystemError { not_found, path_not_found, disk_full, already_exists };
int system_error_code(SystemError error);

}  // namespace tallix
