/*
 * Two atomics link the handler to the object: the pending break and the event to signal. The
 * constructor sets both before it registers the handler, and the destructor unregisters it before
 * closing the event. raised() leaves the break pending, while take() clears it.
 */
#include "wincon/console_break.hpp"

#include <atomic>
#include <system_error>

namespace tallix {

namespace {

std::atomic<bool> break_flag{false};
std::atomic<HANDLE> wake_handle{nullptr};

bool ends_the_process(DWORD type) {
  return type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT;
}

}  // namespace

ConsoleBreak::ConsoleBreak() {
  wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (wake_ == nullptr)
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "cannot make the break event");
  break_flag = false;
  wake_handle = wake_;
  SetConsoleCtrlHandler(on_control, TRUE);
}

ConsoleBreak::~ConsoleBreak() {
  SetConsoleCtrlHandler(on_control, FALSE);
  wake_handle = nullptr;
  CloseHandle(wake_);
}

bool ConsoleBreak::raised() const {
  return break_flag;
}

bool ConsoleBreak::take() {
  return break_flag.exchange(false);
}

BOOL WINAPI ConsoleBreak::on_control(DWORD type) {
  // Set before the event, so that a woken wait finds the break.
  break_flag = true;
  if (const HANDLE wake = wake_handle) SetEvent(wake);
  if (ends_the_process(type)) Sleep(INFINITE);  // ended with the process
  return TRUE;
}

}  // namespace tallix
