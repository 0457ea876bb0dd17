/*
 * Builds the wording of a termination report from two constant tables. Run-time errors are
 * searched by number and prefixed with the category of their range, while termination reasons are
 * indexed directly by exit code. Both functions fall back to the decimal number when their table
 * has no entry, so a code without a text still shows up in the report.
 */
#include "exitlog/report_text.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace tallix {

namespace {

// The text views refer to string literals, so they stay valid for the whole run.
struct Description {
  std::int16_t number;
  std::string_view text;
};

// Kept letter for letter, slips included: operators search their logs for these texts.
constexpr std::array<Description, 37> descriptions{{
    {2, "File Not Found"},
    {3, "Path Not Found"},
    {4, "Too Many Open Files"},
    {5, "File Access Denied"},
    {6, "Bad File Handle"},
    {12, "Bad File Access Code"},
    {15, "Bad Drive Number"},
    {16, "Can't Remove Current Dir"},
    {17, "Can't Rename Across Drives"},
    {100, "Disk Read Error, Read Past EOF On Typed File"},
    {101, "Disk Write Error"},
    {102, "File Not Assigned"},
    {103, "File Not Open"},
    {104, "File Not Open For Input"},
    {105, "File Not Npen Nor Nutput"},
    {106, "Bad Numeric Format"},
    {150, "Disk Is Write-Protected"},
    {151, "Unknown Diskette Unit"},
    {152, "Drive Not Ready"},
    {153, "Unknown Command"},
    {154, "CRC Crror In Data"},
    {155, "Bad Drive Request Structure Length"},
    {156, "Disk Seek Error"},
    {157, "Unknown Diskette Type"},
    {158, "Sector Not Found"},
    {159, "Printer Out Of Paper"},
    {160, "Device Write Fault"},
    {161, "Device Read Fault"},
    {162, "Hardware Failure"},
    {200, "Division By Zero"},
    {201, "Range Check"},
    {202, "Stack Overflow"},
    {203, "Heap Overflow (Not Enough Memory To Run)"},
    {204, "Bad Pointer Operation"},
    {205, "Floating Point Overflow"},
    {206, "Floating Point Underflow"},
    {207, "Bad Floating Point Operation"},
}};

// The position in the table is the exit code: 3 gives "User Inactivity Timeout". Inserting or
// reordering entries would change the meaning of the codes after them.
constexpr std::array<std::string_view, 10> reasons{
    "Normal Termination",
    "Carrier Lost",
    "Time Limit Exceeded",
    "User Inactivity Timeout",
    "Cannot Find Dorinfo1.def",
    "Cannot Find ExitInfo.Bbs",
    "Directory Change/Read Error",
    "CTS Timeout",
    "Forced Exit via RAXIT Semaphore",
    "Cannot Find Door.Sys",
};

// Works from the range alone, so a number without a description still gets its category: 120
// becomes "I/O ERROR :120". Zero, negative numbers and those from 250 up count as unknown.
std::string_view category(std::int16_t number) {
  if (number >= 1 && number <= 99) return "DOS ERROR :";
  if (number >= 100 && number <= 149) return "I/O ERROR :";
  if (number >= 150 && number <= 199) return "CRITICAL ERROR :";
  if (number >= 200 && number <= 249) return "FATAL ERROR :";
  return "UNKNOWN ERROR :";
}

}  // namespace

std::string ErrorText(std::int16_t number) {
  // The numbers have gaps, so they are searched for and cannot serve as indexes.
  const auto found = std::find_if(descriptions.begin(), descriptions.end(),
                                  [number](const Description& d) { return d.number == number; });
  const std::string detail =
      found == descriptions.end() ? std::to_string(number) : std::string(found->text);
  // The description follows the colon without a space, as in "DOS ERROR :File Access Denied" for
  // 5.
  return std::string(category(number)) + detail;
}

std::string TerminationText(std::int16_t exit_code) {
  // The lower bound matters as much as the upper: -1 cast to std::size_t would index far outside
  // the table. It comes out as "-1", and 10 as "10".
  if (exit_code >= 0 && exit_code < static_cast<std::int16_t>(reasons.size()))
    return std::string(reasons[static_cast<std::size_t>(exit_code)]);
  return std::to_string(exit_code);
}

}  // namespace tallix
