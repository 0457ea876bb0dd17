#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>

#include "sys/name_lookup.hpp"
#include "sys/output_file.hpp"
#include "sys/text_encoding.hpp"
#include "sys/windows_files.hpp"

namespace tallix {

namespace {

HANDLE os_handle(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// The file behind a path, links followed; a directory too.
HANDLE open_to_query(const std::string& path) {
  return CreateFileW(windows_path(path).c_str(), 0, share_everything, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The path Windows gives the file of `handle`, with whatever links led to it resolved.
std::string final_path(HANDLE handle) {
  std::wstring wide(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, wide.data(), static_cast<DWORD>(wide.size()), 0);
    if (length == 0) return "";
    if (length < wide.size()) {
      wide.resize(length);
      return utf8_from_wide(wide);
    }
    wide.resize(length);
  }
}

// A CRT descriptor for `handle`, which then owns it: DescriptorBuffer writes to descriptors.
int descriptor_of(HANDLE handle, int flags) {
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), flags);
  if (fd < 0) CloseHandle(handle);
  return fd;
}

// Closes a CRT descriptor: 0, or the system error code, never 0 once the close has failed.
int close_descriptor(int fd) {
  if (_close(fd) == 0) return 0;
  const DWORD error = GetLastError();
  return error != NO_ERROR ? static_cast<int>(error) : ERROR_INVALID_HANDLE;
}

}  // namespace

int write_all(int fd, const char* data, std::size_t size) {
  const HANDLE handle = os_handle(fd);
  if (handle == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(handle, data, transfer_size(size), &written, nullptr))
      return static_cast<int>(GetLastError());
    data += written;
    size -= written;
  }
  return 0;
}

ReplacementFile::~ReplacementFile() {
  if (fd_ < 0) return;
  _close(fd_);
  if (!temporary_.empty()) DeleteFileW(windows_path(temporary_).c_str());
}

int ReplacementFile::create(const std::string& path) {
  path_ = path;
  if (const HANDLE existing = open_to_query(path); existing != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info{};
    const bool regular = GetFileType(existing) == FILE_TYPE_DISK &&
                         GetFileInformationByHandle(existing, &info) &&
                         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // A link stays a link: the file it names is the one replaced.
    const DWORD attributes = GetFileAttributesW(windows_path(path).c_str());
    DWORD error = NO_ERROR;
    if (regular && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      path_ = final_path(existing);
      if (path_.empty()) error = GetLastError();
    }
    CloseHandle(existing);
    if (error != NO_ERROR) return static_cast<int>(error);
    if (!regular) {
      const HANDLE direct = CreateFileW(windows_path(path).c_str(), GENERIC_WRITE, share_everything,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
      if (direct == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
      fd_ = descriptor_of(direct, _O_WRONLY | _O_BINARY);
      return fd_ >= 0 ? 0 : ERROR_TOO_MANY_OPEN_FILES;
    }
  }
  const std::string directory = directory_prefix(path_);
  const std::string name = path_.substr(directory.size());
  // A name of our own that no other run uses at the same time; an old leftover is skipped.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = directory + temporary_name(name, GetCurrentProcessId(), attempt);
    const HANDLE handle =
        CreateFileW(windows_path(temporary_).c_str(), GENERIC_WRITE, share_everything, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      fd_ = descriptor_of(handle, _O_WRONLY | _O_BINARY);
      if (fd_ >= 0) return 0;
      DeleteFileW(windows_path(temporary_).c_str());
      return ERROR_TOO_MANY_OPEN_FILES;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return static_cast<int>(GetLastError());
  }
  return ERROR_FILE_EXISTS;
}

// The rename is written through before it returns: once commit says 0 the new file is the one
// under the name, after a crash too.
int ReplacementFile::commit() {
  const int fd = fd_;
  fd_ = -1;
  if (temporary_.empty()) return close_descriptor(fd);
  const std::wstring temporary = windows_path(temporary_);
  DWORD error = NO_ERROR;
  if (!FlushFileBuffers(os_handle(fd))) error = GetLastError();
  if (const int close_error = close_descriptor(fd); close_error != 0 && error == NO_ERROR)
    error = static_cast<DWORD>(close_error);
  if (error == NO_ERROR && !MoveFileExW(temporary.c_str(), windows_path(path_).c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = GetLastError();
  if (error != NO_ERROR) DeleteFileW(temporary.c_str());
  return static_cast<int>(error);
}

// One volume and one file index on it: the file's identity, whatever names lead to it.
bool same_file(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  const auto identify = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    const HANDLE handle = open_to_query(path);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    return known;
  };
  return identify(a, first) && identify(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

int change_directory(const std::string& path) {
  return SetCurrentDirectoryW(windows_path(path).c_str()) ? 0 : static_cast<int>(GetLastError());
}

// NUL stands in for a missing standard handle, opened so that every use fails as on a closed
// one. Output and error go out in binary mode: the commands write their own CR LF, which text
// mode would make CR CR LF.
void hold_standard_descriptors() {
  constexpr DWORD standard_handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int fd = 0; fd <= 2; ++fd) {
    // -2: a standard descriptor that the process was started without.
    if (const std::intptr_t current = _get_osfhandle(fd); current != -1 && current != -2) continue;
    const HANDLE nul = CreateFileW(L"NUL", fd == 0 ? GENERIC_WRITE : GENERIC_READ, share_everything,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    if (nul == INVALID_HANDLE_VALUE) continue;
    const int held = descriptor_of(nul, fd == 0 ? _O_WRONLY : _O_RDONLY);
    if (held < 0) continue;
    if (held != fd) {
      _dup2(held, fd);
      _close(held);
    }
    SetStdHandle(standard_handles[fd], os_handle(fd));
  }
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
}

}  // namespace tallix
