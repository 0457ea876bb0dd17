// The words of a termination report.
#pragma once

#include <cstdint>
#include <string>

namespace tallix {

// The category of a run-time error number followed by its description, or by the number
// itself where it has none: "DOS ERROR :File Not Found", "FATAL ERROR :208".
std::string ErrorText(std::int16_t number);

// The reason for an exit code 0 to 9, any other code as a plain number.
std::string TerminationText(std::int16_t exit_code);

}  // namespace tallix
