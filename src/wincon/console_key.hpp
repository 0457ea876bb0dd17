// A Windows console key event as the PC keyboard would have delivered it.
#pragma once

#include <windows.h>

#include <optional>

#include "console/terminal.hpp"

namespace tallix {

// Ordinary characters as their code page 437 byte, extended keys as 0 and their PC scan code
// (with the codes the PC gives them under Shift, Ctrl or Alt); nullopt for a key released, a
// modifier alone, or a key the PC keyboard lacks. The event's repeat count is the caller's.
std::optional<Key> pc_key(const KEY_EVENT_RECORD& event);

// Ctrl-\ pressed: the break, as the terminal's quit character is on POSIX.
bool is_break_key(const KEY_EVENT_RECORD& event);

}  // namespace tallix
