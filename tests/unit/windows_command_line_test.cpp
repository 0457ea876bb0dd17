// The command line of a Windows run as UTF-8, whatever the ANSI code page can hold.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <string>

#include "sys/command_line_arguments.hpp"

namespace tallix {
namespace {

constexpr const wchar_t* child_variable = L"TALLIX_COMMAND_LINE_CHILD";

// Runs in a child that the test below starts with the arguments it checks.
TEST(WindowsCommandLine, ChildSeesItsWordsInUtf8) {
  if (GetEnvironmentVariableW(child_variable, nullptr, 0) == 0) GTEST_SKIP() << "only as a child";
  const std::vector<std::string> words = command_line_arguments(__argc, __argv);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[1], "C:\\BBS\\\xCE\xA9MEGA\\");  // U+03A9, which no Western code page has
  EXPECT_EQ(words[2], "two words \xE4\xB8\xAD");
}

TEST(WindowsCommandLine, WordsOutsideTheAnsiCodePageArrive) {
  std::wstring program(MAX_PATH, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
  std::wstring line = L"\"" + program +
                      L"\" --gtest_filter=WindowsCommandLine.ChildSeesItsWordsInUtf8 "
                      L"C:\\BBS\\\u03A9MEGA\\ \"two words \u4E2D\"";
  SetEnvironmentVariableW(child_variable, L"1");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  const bool started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                                      nullptr, nullptr, &startup, &child);
  SetEnvironmentVariableW(child_variable, nullptr);
  ASSERT_TRUE(started) << GetLastError();
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  EXPECT_EQ(status, 0u);
}

}  // namespace
}  // namespace tallix
