#include "runtime/termination.hpp"

#include <gtest/gtest.h>

#include "runtime/hex_word.hpp"

namespace tallix {
namespace {

TEST(HexWord, FourUpperCaseDigits) {
  EXPECT_EQ(HexWord(0), "0000");
  EXPECT_EQ(HexWord(255), "00FF");
  EXPECT_EQ(HexWord(0xABCD), "ABCD");
  EXPECT_EQ(HexWord(65535), "FFFF");
}

TEST(ErrorLocation, StableAndSetForEveryPlace) {
  const auto here = SourcePlace::current();
  EXPECT_EQ(location_of(here), location_of(here));
  EXPECT_TRUE(location_of(here).is_set());
  EXPECT_EQ(location_of(here).offset, here.line());
}

SourcePlace place_of_call(SourcePlace where = SourcePlace::current()) {
  return where;
}

TEST(ErrorLocation, TheCallersLineAndFileWhateverItsDirectory) {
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
  EXPECT_EQ(terminate_program({2, {0x12, 0xAB}}, slot, [&](std::string_view t) { printed += t; }),
            2);
  EXPECT_EQ(printed, "Runtime error 002 at 0012:00AB.\n");
}

TEST(Termination, AFailureInsideTheHandlerReplacesTheCode) {
  ExitHandlerSlot slot;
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
