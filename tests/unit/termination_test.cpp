/*
 * Follows a run-time error from the place that raises it to the exit status of the process.
 * run_time_error throws a ProgramEnd with a code and a location made from file name and line;
 * terminate_program then runs the installed handler, prints a report if a location is still set
 * and returns the status. The tests pass a lambda that collects the output, so the printed text
 * can be compared.
 */
#include "runtime/termination.hpp"

#include <gtest/gtest.h>

#include "runtime/hex_word.hpp"
#include "runtime/program_end.hpp"

namespace tallix {
namespace {

TEST(HexWord, FourUpperCaseDigits) {
  EXPECT_EQ(HexWord(0), "0000");
  EXPECT_EQ(HexWord(255), "00FF");
  EXPECT_EQ(HexWord(0xABCD), "ABCD");
  EXPECT_EQ(HexWord(65535), "FFFF");
}

// Run-time errors raised at the end of this file, under the names and lines that #line gives.
void raise_in_one_build_tree();
void raise_in_another_build_tree();
void raise_in_a_test_file();

// Only ProgramEnd is caught. ADD_FAILURE records the failure but does not leave the function, so
// an empty location is returned for the caller's comparison.
ErrorLocation location_raised_by(void (*raise)()) {
  try {
    raise();
  } catch (const ProgramEnd& end) {
    return end.location;
  }
  ADD_FAILURE() << "no run-time error";
  return {};
}

// The segment word is the 16-bit FNV-1a hash of the file's base name, the offset word its
// line: the same in every build directory.
TEST(ErrorLocation, HashOfTheBaseNameAndTheLine) {
  const ErrorLocation record_file{0x1FEE, 321};
  EXPECT_EQ(location_raised_by(raise_in_one_build_tree), record_file);
  EXPECT_EQ(location_raised_by(raise_in_another_build_tree), record_file);
  EXPECT_EQ(location_raised_by(raise_in_a_test_file), (ErrorLocation{0x975A, 4660}));
  EXPECT_TRUE(record_file.is_set());
}

// A default argument is evaluated at the call, so current() records the line of the caller and not
// the one here.
SourcePlace place_of_call(SourcePlace where = SourcePlace::current()) {
  return where;
}

TEST(ErrorLocation, TheCallersLineAndFileWhateverItsDirectory) {
  // The call must stay on the very next source line, because the expected line is computed as this
  // one plus 1.
  const unsigned line = __LINE__ + 1;
  const SourcePlace place = place_of_call();
  EXPECT_EQ(place.line(), line);
  EXPECT_EQ(location_of(place),
            location_of(SourcePlace::current("/elsewhere/unit/termination_test.cpp", line)));
  EXPECT_NE(location_of(place), location_of(SourcePlace::current("program_end.cpp", line)));
}

TEST(Termination, RunsTheHandlerOnceAndReturnsTheLowEightBits) {
  ExitHandlerSlot slot;
  int calls = 0;
  // The handler sees the full code 300, while the returned status is 300 - 256 = 44. Clearing the
  // location suppresses the default report, and the slot is empty afterwards, so the handler
  // cannot run twice.
  slot.install([&](TerminationState& state) {
    ++calls;
    EXPECT_EQ(state.exit_code, 300);
    state.error_location = {};
  });
  std::string printed;
  const int status =
      terminate_program({300, {1, 2}}, slot, [&](std::string_view text) { printed += text; });
  EXPECT_EQ(status, 44);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(slot.empty());
  EXPECT_EQ(printed, "");
}

TEST(Termination, DefaultReportWhileTheLocationIsStillSet) {
  ExitHandlerSlot slot;
  std::string printed;
  // The code is printed in decimal with three digits and the location as two four-digit hex words.
  EXPECT_EQ(terminate_program({2, {0x12, 0xAB}}, slot, [&](std::string_view t) { printed += t; }),
            2);
  EXPECT_EQ(printed, "Runtime error 002 at 0012:00AB.\n");
}

TEST(Termination, AFailureInsideTheHandlerReplacesTheCode) {
  ExitHandlerSlot slot;
  // A ProgramEnd thrown by the handler replaces both parts: 105 instead of 255, and a location
  // where there was none, so the report is printed after all.
  slot.install([](TerminationState&) { throw ProgramEnd{105, {7, 9}}; });
  std::string printed;
  EXPECT_EQ(terminate_program({255, {}}, slot, [&](std::string_view t) { printed += t; }), 105);
  EXPECT_EQ(printed, "Runtime error 105 at 0007:0009.\n");
}

TEST(Termination, NoHandlerAndNoLocationPrintsNothing) {
  ExitHandlerSlot slot;
  std::string printed;
  EXPECT_EQ(terminate_program({0, {}}, slot, [&](std::string_view t) { printed += t; }), 0);
  EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace tallix

// Last in the file: the line directives rename everything after them.
namespace tallix {
namespace {
// clang-format off
#line 321 "/home/builder/tallix/src/data/record_file.hpp"
void raise_in_one_build_tree() { run_time_error(100); }
#line 321 "/tmp/build-2/record_file.hpp"
void raise_in_another_build_tree() { run_time_error(100); }
#line 4660 "termination_test.cpp"
void raise_in_a_test_file() { run_time_error(2); }
// clang-format on
}  // namespace
}  // namespace tallix
