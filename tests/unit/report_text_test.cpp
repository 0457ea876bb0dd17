/*
 * Pins the exact strings that ErrorText and TerminationText return for signed 16-bit numbers. The
 * tests walk tables of number and text pairs and compare whole strings, so spacing, case and the
 * colon before the description belong to the contract. For ErrorText one table holds numbers that
 * have a description and the other holds numbers that fall back to their decimal form behind the
 * category. TerminationText has a single table, without categories.
 */
#include "exitlog/report_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tallix {
namespace {

// One row of a table. The signed 16-bit number lets the tables reach both extremes, -32768 and
// 32767.
struct TextCase {
  std::int16_t number;
  std::string text;
};

// The category comes from the number's range and the description from the number itself: 17 and
// 100 stand side by side in the table but change from "DOS ERROR :" to "I/O ERROR :".
TEST(ErrorText, EveryDescriptionBehindTheCategoryOfItsRange) {
  const std::vector<TextCase> cases = {
      {2, "DOS ERROR :File Not Found"},
      {3, "DOS ERROR :Path Not Found"},
      {4, "DOS ERROR :Too Many Open Files"},
      {5, "DOS ERROR :File Access Denied"},
      {6, "DOS ERROR :Bad File Handle"},
      {12, "DOS ERROR :Bad File Access Code"},
      {15, "DOS ERROR :Bad Drive Number"},
      {16, "DOS ERROR :Can't Remove Current Dir"},
      {17, "DOS ERROR :Can't Rename Across Drives"},
      {100, "I/O ERROR :Disk Read Error, Read Past EOF On Typed File"},
      {101, "I/O ERROR :Disk Write Error"},
      {102, "I/O ERROR :File Not Assigned"},
      {103, "I/O ERROR :File Not Open"},
      {104, "I/O ERROR :File Not Open For Input"},
      {105, "I/O ERROR :File Not Npen Nor Nutput"},
      {106, "I/O ERROR :Bad Numeric Format"},
      {150, "CRITICAL ERROR :Disk Is Write-Protected"},
      {151, "CRITICAL ERROR :Unknown Diskette Unit"},
      {152, "CRITICAL ERROR :Drive Not Ready"},
      {153, "CRITICAL ERROR :Unknown Command"},
      {154, "CRITICAL ERROR :CRC Crror In Data"},
      {155, "CRITICAL ERROR :Bad Drive Request Structure Length"},
      {156, "CRITICAL ERROR :Disk Seek Error"},
      {157, "CRITICAL ERROR :Unknown Diskette Type"},
      {158, "CRITICAL ERROR :Sector Not Found"},
      {159, "CRITICAL ERROR :Printer Out Of Paper"},
      {160, "CRITICAL ERROR :Device Write Fault"},
      {161, "CRITICAL ERROR :Device Read Fault"},
      {162, "CRITICAL ERROR :Hardware Failure"},
      {200, "FATAL ERROR :Division By Zero"},
      {201, "FATAL ERROR :Range Check"},
      {202, "FATAL ERROR :Stack Overflow"},
      {203, "FATAL ERROR :Heap Overflow (Not Enough Memory To Run)"},
      {204, "FATAL ERROR :Bad Pointer Operation"},
      {205, "FATAL ERROR :Floating Point Overflow"},
      {206, "FATAL ERROR :Floating Point Underflow"},
      {207, "FATAL ERROR :Bad Floating Point Operation"},
  };
  // The number is streamed as well, because the loop shares one source line and a failure could
  // not otherwise be tied to its row.
  for (const TextCase& c : cases) EXPECT_EQ(ErrorText(c.number), c.text) << c.number;
}

// Numbers without a description, at and around every bound of the ranges.
TEST(ErrorText, NumberWithoutDescriptionKeepsTheCategoryOfItsRange) {
  // The ranges are 1 to 99, 100 to 149, 150 to 199 and 200 to 249; numbers outside them are
  // UNKNOWN. So 0 and 250 sit just outside, while 107 follows the last described I/O number, 106,
  // and gives "I/O ERROR :107".
  const std::vector<TextCase> cases = {
      {-32768, "UNKNOWN ERROR :-32768"},
      {-1, "UNKNOWN ERROR :-1"},
      {0, "UNKNOWN ERROR :0"},
      {1, "DOS ERROR :1"},
      {18, "DOS ERROR :18"},
      {99, "DOS ERROR :99"},
      {107, "I/O ERROR :107"},
      {149, "I/O ERROR :149"},
      {163, "CRITICAL ERROR :163"},
      {199, "CRITICAL ERROR :199"},
      {208, "FATAL ERROR :208"},
      {249, "FATAL ERROR :249"},
      {250, "UNKNOWN ERROR :250"},
      {255, "UNKNOWN ERROR :255"},
      {32767, "UNKNOWN ERROR :32767"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ErrorText(c.number), c.text) << c.number;
}

// From 10 on, and for negative numbers, the result is the bare decimal number with its sign and no
// prefix, unlike ErrorText.
TEST(TerminationText, ReasonsForZeroToNineAndPlainNumbersBeyond) {
  const std::vector<TextCase> cases = {
      {0, "Normal Termination"},
      {1, "Carrier Lost"},
      {2, "Time Limit Exceeded"},
      {3, "User Inactivity Timeout"},
      {4, "Cannot Find Dorinfo1.def"},
      {5, "Cannot Find ExitInfo.Bbs"},
      {6, "Directory Change/Read Error"},
      {7, "CTS Timeout"},
      {8, "Forced Exit via RAXIT Semaphore"},
      {9, "Cannot Find Door.Sys"},
      {10, "10"},
      {255, "255"},
      {-1, "-1"},
      {-32768, "-32768"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(TerminationText(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace tallix
