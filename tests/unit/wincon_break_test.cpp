#include <gtest/gtest.h>
#include <windows.h>

#include "wincon/console_break.hpp"

namespace tallix {
namespace {

TEST(WinconBreak, BreakAndCtrlCSetTheFlagAndWakeTheKeyWait) {
  ConsoleBreak watch;
  EXPECT_FALSE(watch.raised());
  for (const DWORD type : {CTRL_BREAK_EVENT, CTRL_C_EVENT}) {
    EXPECT_TRUE(ConsoleBreak::on_control(type)) << "handled, so nothing else ends the program";
    EXPECT_EQ(WaitForSingleObject(watch.wake_event(), 0), WAIT_OBJECT_0) << type;
    EXPECT_TRUE(watch.raised()) << type;
    EXPECT_TRUE(watch.take()) << type;
    EXPECT_FALSE(watch.take()) << "taken once, " << type;
  }
}

DWORD WINAPI close_console(void*) {
  return ConsoleBreak::on_control(CTRL_CLOSE_EVENT);
}

// Windows ends the process once the handler returns; it must wait for the program instead.
TEST(WinconBreak, ClosingTheWindowHoldsTheProcessUntilTheProgramEnds) {
  ConsoleBreak watch;
  const HANDLE handler = CreateThread(nullptr, 0, close_console, nullptr, 0, nullptr);
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(WaitForSingleObject(watch.wake_event(), 10000), WAIT_OBJECT_0);
  EXPECT_TRUE(watch.take());
  EXPECT_EQ(WaitForSingleObject(handler, 200), static_cast<DWORD>(WAIT_TIMEOUT))
      << "the handler returned";
  CloseHandle(handler);  // the thread ends with the test program
}

}  // namespace
}  // namespace tallix
