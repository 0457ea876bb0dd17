// The break from outside the program: Ctrl-Break, Ctrl-C sent by another program (the keyboard's
// Ctrl-C is a key), and the console window closed, the user logging off or the system shutting
// down. The handler, which Windows runs on a thread of its own, only sets a flag and wakes the
// key wait; the program acts on it at its own pace. One watch at a time.
#pragma once

#include <windows.h>

namespace tallix {

class ConsoleBreak {
 public:
  ConsoleBreak();  // throws std::system_error when the wake-up event cannot be made
  ~ConsoleBreak();
  ConsoleBreak(const ConsoleBreak&) = delete;
  ConsoleBreak& operator=(const ConsoleBreak&) = delete;

  // Signalled after a break; waiting on it resets it.
  HANDLE wake_event() const { return wake_; }

  bool raised() const;
  bool take();

  // What Windows calls. A close, log-off or shutdown ends the process as soon as this returns,
  // so for those it never returns: the program writes its report and ends by itself.
  static BOOL WINAPI on_control(DWORD type);

 private:
  HANDLE wake_ = nullptr;
};

}  // namespace tallix
