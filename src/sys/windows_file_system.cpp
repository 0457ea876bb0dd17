#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sys/file_system.hpp"
#include "sys/platform_paths.hpp"
#include "sys/windows_files.hpp"

namespace tallix {

// An open file: the number given out is its index past the three standard ones, which are the
// process's standard handles, looked up at each use (a closed one may be held since).
struct PlatformFileSystem::Handles {
  struct Entry {
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool writable = false;
    bool locked = false;
  };
  static constexpr int first_file = 3;
  std::vector<Entry> entries;
  std::array<Entry, first_file> standard;
  // Of standard output and error where they are a console: a character cut by a write's end.
  std::array<std::string, first_file> unfinished;

  int add(HANDLE handle, bool writable) {
    auto free = std::find_if(entries.begin(), entries.end(), [](const Entry& entry) {
      return entry.handle == INVALID_HANDLE_VALUE;
    });
    if (free == entries.end()) free = entries.insert(entries.end(), Entry{});
    *free = {handle, writable, false};
    return first_file + static_cast<int>(free - entries.begin());
  }

  // The entry of an open number, or nullptr with the error a closed handle gives.
  Entry* find(int fd) {
    static constexpr DWORD standard_handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE,
                                                 STD_ERROR_HANDLE};
    Entry* entry = nullptr;
    if (fd >= 0 && fd < first_file) {
      entry = &standard[static_cast<std::size_t>(fd)];
      *entry = {GetStdHandle(standard_handles[fd]), fd != 0, false};
      if (entry->handle == nullptr) entry->handle = INVALID_HANDLE_VALUE;
    } else if (fd >= first_file && static_cast<std::size_t>(fd - first_file) < entries.size()) {
      entry = &entries[static_cast<std::size_t>(fd - first_file)];
    }
    if (entry != nullptr && entry->handle != INVALID_HANDLE_VALUE) return entry;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
};

namespace {

// Windows' byte locks are mandatory: a lock on the data would make reads and writes through
// every other handle fail, our own editor's second file and other readers alike. The lock
// stands on one byte far past any real data instead (a region beyond the end may be locked),
// where it only meets other locks.
constexpr std::int64_t lock_byte = std::int64_t{1} << 62;

OVERLAPPED at_offset(std::int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return at;
}

std::int64_t joined(DWORD high, DWORD low) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
}

// The file of an open handle, whatever link led to it: a reparse point here is a file's own
// storage attribute (a placeholder of a synchronised folder, say), not a link.
int status_of_handle(HANDLE handle, FileStatus& status) {
  SetLastError(NO_ERROR);
  const DWORD type = GetFileType(handle);
  if (type != FILE_TYPE_DISK) {
    if (GetLastError() != NO_ERROR) return -1;
    status = {FileKind::other, 0, std::nullopt, 0};  // a console, a pipe, a device such as NUL
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return -1;
  const bool directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status = {directory ? FileKind::directory : FileKind::regular,
            joined(info.nFileSizeHigh, info.nFileSizeLow),
            FileIdentity{info.dwVolumeSerialNumber, static_cast<std::uint64_t>(joined(
                                                        info.nFileIndexHigh, info.nFileIndexLow))},
            0};
  return 0;
}

}  // namespace

PlatformFileSystem::PlatformFileSystem() : handles_(std::make_unique<Handles>()) {}

// Closed here, not left to the end of the process, so that their locks are given back at once.
PlatformFileSystem::~PlatformFileSystem() {
  for (std::size_t i = 0; i < handles_->entries.size(); ++i)
    if (handles_->entries[i].handle != INVALID_HANDLE_VALUE)
      close(Handles::first_file + static_cast<int>(i));
}

// Plain read or read-write access.
int PlatformFileSystem::open(const std::string& path, OpenMode mode) {
  DWORD access = GENERIC_READ | GENERIC_WRITE;
  DWORD disposition = OPEN_EXISTING;
  switch (mode) {
    case OpenMode::read_only:
      access = GENERIC_READ;
      break;
    case OpenMode::read_write:
      break;
    case OpenMode::create:
      disposition = CREATE_ALWAYS;
      break;
    case OpenMode::create_new:
      access = GENERIC_WRITE;
      disposition = CREATE_NEW;
      break;
    case OpenMode::write_only:
      access = GENERIC_WRITE;
      break;
  }
  const HANDLE handle = CreateFileW(windows_path(path).c_str(), access, share_everything, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  return handles_->add(handle, (access & GENERIC_WRITE) != 0);
}

std::int64_t PlatformFileSystem::pread(int fd, void* buffer, std::size_t size,
                                       std::int64_t offset) {
  const Handles::Entry* entry = handles_->find(fd);
  if (entry == nullptr) return -1;
  OVERLAPPED at = at_offset(offset);
  DWORD moved = 0;
  if (ReadFile(entry->handle, buffer, transfer_size(size), &moved, &at)) return moved;
  // At or past the end a read at an offset fails with this where a plain read returns nothing.
  return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

std::int64_t PlatformFileSystem::pwrite(int fd, const void* buffer, std::size_t size,
                                        std::int64_t offset) {
  const Handles::Entry* entry = handles_->find(fd);
  if (entry == nullptr) return -1;
  OVERLAPPED at = at_offset(offset);
  DWORD moved = 0;
  if (!WriteFile(entry->handle, buffer, transfer_size(size), &moved, &at)) return -1;
  return moved;
}

std::int64_t PlatformFileSystem::write(int fd, const void* buffer, std::size_t size) {
  const Handles::Entry* entry = handles_->find(fd);
  if (entry == nullptr) return -1;
  DWORD console_mode = 0;
  if (fd < Handles::first_file && GetConsoleMode(entry->handle, &console_mode))
    return write_console_text(entry->handle, handles_->unfinished[static_cast<std::size_t>(fd)],
                              buffer, size);
  DWORD moved = 0;
  if (!WriteFile(entry->handle, buffer, transfer_size(size), &moved, nullptr)) return -1;
  return moved;
}

// A pipe whose writer has closed it ends as a file does.
std::int64_t PlatformFileSystem::read(int fd, void* buffer, std::size_t size) {
  const Handles::Entry* entry = handles_->find(fd);
  if (entry == nullptr) return -1;
  DWORD moved = 0;
  if (ReadFile(entry->handle, buffer, transfer_size(size), &moved, nullptr)) return moved;
  return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

int PlatformFileSystem::fstat(int fd, FileStatus& status) {
  const Handles::Entry* entry = handles_->find(fd);
  if (entry == nullptr) return -1;
  return status_of_handle(entry->handle, status);
}

int PlatformFileSystem::ftruncate(int fd, std::int64_t length) {
  const Handles::Entry* entry = handles_->find(fd);
  if (entry == nullptr) return -1;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = length;
  return SetFileInformationByHandle(entry->handle, FileEndOfFileInfo, &end, sizeof end) ? 0 : -1;
}

// The lock is given back before the handle: Windows frees the locks of a closed handle only
// when it gets round to it, and the next run may be waiting for this one.
int PlatformFileSystem::close(int fd) {
  Handles::Entry* entry = handles_->find(fd);
  if (entry == nullptr) return -1;
  if (entry->locked) {
    OVERLAPPED at = at_offset(lock_byte);
    UnlockFileEx(entry->handle, 0, 1, 0, &at);
  }
  const HANDLE handle = entry->handle;
  *entry = {};
  return CloseHandle(handle) ? 0 : -1;
}

// The entry itself: a link (a symbolic link, a junction) is a reparse point, and counts as
// neither file nor directory, as lstat's link does.
int PlatformFileSystem::lstat(const std::string& path, FileStatus& status) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(windows_path(path).c_str(), GetFileExInfoStandard, &data)) return -1;
  const DWORD attributes = data.dwFileAttributes;
  const FileKind kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? FileKind::other
                        : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? FileKind::directory
                                                                         : FileKind::regular;
  status = {kind, joined(data.nFileSizeHigh, data.nFileSizeLow), std::nullopt, 0};
  return 0;
}

std::optional<std::vector<std::string>> PlatformFileSystem::list_directory(
    const std::string& path) {
  std::wstring pattern = windows_path(path);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L':') pattern += L'\\';
  pattern += L'*';
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    // No match at all: only a drive's root is without "." and "..".
    FileStatus status;
    if (GetLastError() == ERROR_FILE_NOT_FOUND && lstat(path, status) == 0 &&
        status.kind == FileKind::directory)
      return names;
    return std::nullopt;
  }
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(utf8_from_wide(name));
  } while (FindNextFileW(search, &found));
  const DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) {
    SetLastError(error);
    return std::nullopt;
  }
  return names;
}

int PlatformFileSystem::fsync(int fd) {
  const Handles::Entry* entry = handles_->find(fd);
  if (entry == nullptr) return -1;
  return FlushFileBuffers(entry->handle) ? 0 : -1;
}

int PlatformFileSystem::lock(int fd) {
  Handles::Entry* entry = handles_->find(fd);
  if (entry == nullptr) return -1;
  if (entry->locked) return 0;  // a handle's own lock would refuse it a second one
  OVERLAPPED at = at_offset(lock_byte);
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (entry->writable ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (!LockFileEx(entry->handle, flags, 0, 1, 0, &at)) return -1;
  entry->locked = true;
  return 0;
}

int PlatformFileSystem::stat(const std::string& path, FileStatus& status) {
  const HANDLE handle = open_to_query(path);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  const int result = status_of_handle(handle, status);
  const DWORD error = GetLastError();
  CloseHandle(handle);
  SetLastError(error);
  return result;
}

int PlatformFileSystem::unlink(const std::string& path) {
  return DeleteFileW(windows_path(path).c_str()) ? 0 : -1;
}

// Windows documents no call that makes one directory entry durable. The nearest it offers is a
// flush through the directory's own handle, asking the file system to write what it holds of
// that directory. A file system that cannot flush a directory says so, and then the entry is as
// durable as that file system makes it of its own accord.
int PlatformFileSystem::sync_directory_entry(const std::string& path) {
  const std::string directory = directory_prefix(path);
  const HANDLE handle = CreateFileW(windows_path(directory.empty() ? "." : directory).c_str(),
                                    GENERIC_READ | GENERIC_WRITE, share_everything, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  const bool flushed = FlushFileBuffers(handle) != 0;
  const DWORD error = GetLastError();
  CloseHandle(handle);
  if (flushed || error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED) return 0;
  SetLastError(error);
  return -1;
}

}  // namespace tallix
