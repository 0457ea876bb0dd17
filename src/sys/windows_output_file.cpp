#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>

#include "sys/file_system.hpp"
#include "sys/output_file.hpp"
#include "sys/windows_files.hpp"

namespace tallix {

namespace {

int hold_with_null_device(int fd) {
  constexpr DWORD standard_handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  // -2: a standard descriptor that the process was started without.
  if (const std::intptr_t current = _get_osfhandle(fd); current != -1 && current != -2) return 0;
  const HANDLE nul = CreateFileW(L"NUL", fd == 0 ? GENERIC_WRITE : GENERIC_READ, share_everything,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
  if (nul == INVALID_HANDLE_VALUE) return -1;
  const int held =
      _open_osfhandle(reinterpret_cast<std::intptr_t>(nul), fd == 0 ? _O_WRONLY : _O_RDONLY);
  if (held < 0) {
    CloseHandle(nul);
    return -1;
  }
  if (held != fd) {
    _dup2(held, fd);
    _close(held);
  }
  SetStdHandle(standard_handles[fd], reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
  return 0;
}

}  // namespace

// The path Windows gives the file, with whatever links led to it resolved.
std::optional<std::string> PlatformFileSystem::final_path(const std::string& path) {
  const HANDLE handle = open_to_query(path);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::wstring wide(MAX_PATH, L'\0');
  DWORD length = 0;
  for (;;) {
    length = GetFinalPathNameByHandleW(handle, wide.data(), static_cast<DWORD>(wide.size()), 0);
    if (length == 0 || length < wide.size()) break;
    wide.resize(length);
  }
  const DWORD error = GetLastError();
  CloseHandle(handle);
  if (length == 0) {
    SetLastError(error);
    return std::nullopt;
  }
  wide.resize(length);
  return utf8_from_wide(wide);
}

// Windows files carry no permission bits of this kind: a new file takes its folder's.
int PlatformFileSystem::set_permissions(int, std::uint32_t) {
  return 0;
}

// Written through before it returns: once it succeeds the new file is the one under the name,
// after a crash too.
int PlatformFileSystem::rename(const std::string& from, const std::string& to) {
  return MoveFileExW(windows_path(from).c_str(), windows_path(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : -1;
}

int PlatformFileSystem::change_directory(const std::string& path) {
  return SetCurrentDirectoryW(windows_path(path).c_str()) ? 0 : -1;
}

// NUL stands in for a missing standard handle, opened so that every use fails as on a closed
// one; the C runtime's descriptor and the process's standard handle both get it. Output and
// error go out in binary mode: the commands write their own CR LF, which text mode would make
// CR CR LF.
int PlatformFileSystem::hold_standard_stream(int fd) {
  const int result = hold_with_null_device(fd);
  if (fd != 0) _setmode(fd, _O_BINARY);
  return result;
}

unsigned long process_id() {
  return GetCurrentProcessId();
}

bool rename_replaces_open_file() {
  return false;
}

}  // namespace tallix
