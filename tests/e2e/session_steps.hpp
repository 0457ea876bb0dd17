// The whole session the end-to-end runs play: every command and every field of the editor.
#pragma once

#include <string>
#include <vector>

#include "e2e/e2e_fixture.hpp"
#include "e2e/terminal_keys.hpp"

namespace tallix::test {

inline const std::string command_line =
    "<Enter>=Next Page, (D)elete, (E)dit, (I)nsert, (P)revious Page, (Q)uit:";
inline const std::string start_prompt_99 = "Start editing from how many days back <Enter>=99 : ";

// On 100 days: start at 40 days back, page forwards and back, delete, insert, edit every field,
// quit with Y. Two entries that do not fit their fields are asked again. At one field the cursor
// key does nothing, Ctrl-F brings back the previous entry and Esc clears it again, so that Enter
// keeps the old value.
std::vector<Step> session_steps(KeySet keys);

}  // namespace tallix::test
