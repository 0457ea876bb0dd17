// A fresh directory for a test on real Windows files.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace tallix::test {

// In the system's temporary directory, so an absolute path with a drive letter; named after the
// process and the test; removed with what is in it, which must be closed by then.
struct WindowsTestDirectory {
  WindowsTestDirectory()
      : path(std::filesystem::temp_directory_path() /
             ("tallix-" + std::to_string(GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~WindowsTestDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  WindowsTestDirectory(const WindowsTestDirectory&) = delete;
  WindowsTestDirectory& operator=(const WindowsTestDirectory&) = delete;

  // The path of `name` in the directory, in UTF-8 with Windows' separators; `name` as it is.
  std::string file(const std::string& name) const {
    const std::u8string directory = path.u8string();
    return std::string(directory.begin(), directory.end()) + "\\" + name;
  }

  std::filesystem::path path;
};

}  // namespace tallix::test
