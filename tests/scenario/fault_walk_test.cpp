// Every file call of a session fails in turn, in each way a call can fail. A run that fails at
// call k must end with the run-time error of that failure, reported on the console and in
// ERRORS.LOG, and leave each file exactly as the calls before k made it: the failing call adds
// nothing, or only the part it got through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>

#include "scenario/walk_support.hpp"
#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/error_numbers.hpp"
#include "support/system_errors.hpp"

namespace tallix::test {
namespace {

constexpr int read_past_end = 100;
constexpr int disk_write_error = 101;

enum class Effect {
  fails,    // the call fails with the error and changes nothing
  cut,      // part of the transfer, then the file ends (read) or the disk is full (write)
  partial,  // part of the transfer only, as a system call may return
};

struct FaultKind {
  const char* name;
  Effect effect;
  int error;
};

const FaultKind fault_kinds[] = {
    {"I/O error", Effect::fails, system_errors::io},
    {"disk full", Effect::fails, system_errors::disk_full},
    {"access denied", Effect::fails, system_errors::access_denied},
    {"read-only", Effect::fails, system_errors::read_only},
    {"cut short", Effect::cut, 0},
    {"partial", Effect::partial, 0},
};

// No kind above is a lock held elsewhere on Windows, which says access denied for other reasons.
#ifdef _WIN32
constexpr int refusing_lock_error = -1;
#else
constexpr int refusing_lock_error = system_errors::access_denied;
#endif

bool transfers(FileCall call) {
  return call == FileCall::pread || call == FileCall::pwrite;
}

// The operation a call fails as: a sync or a removal fails as the write it completes.
FileOperation operation_of(FileCall call) {
  switch (call) {
    case FileCall::open:
      return FileOperation::open;
    case FileCall::pread:
      return FileOperation::read;
    case FileCall::pwrite:
    case FileCall::fsync:
    case FileCall::unlink:
    case FileCall::sync_directory_entry:
      return FileOperation::write;
    case FileCall::ftruncate:
      return FileOperation::truncate;
    case FileCall::close:
      return FileOperation::close;
    case FileCall::lock:
      return FileOperation::lock;
    default:
      return FileOperation::other;
  }
}

// The run-time error of each way a call fails, by the call and its system error.
int error_number(FileCall call, int error) {
  const int number = expected_error_number(error, operation_of(call));
  if (number < 0)
    ADD_FAILURE() << "no expected number for " << call_name(call) << " with error " << error;
  return number;
}

// The third line of the error report for each number the walks can end with.
std::string error_text(int number) {
  static const std::map<int, std::string> texts = {
      {2, "DOS ERROR :File Not Found"},
      {5, "DOS ERROR :File Access Denied"},
      {32, "DOS ERROR :32"},
      {100, "I/O ERROR :Disk Read Error, Read Past EOF On Typed File"},
      {101, "I/O ERROR :Disk Write Error"},
      {150, "CRITICAL ERROR :Disk Is Write-Protected"},
      {160, "CRITICAL ERROR :Device Write Fault"},
      {161, "CRITICAL ERROR :Device Read Fault"},
      {162, "CRITICAL ERROR :Hardware Failure"},
  };
  const auto found = texts.find(number);
  if (found == texts.end()) ADD_FAILURE() << "no expected text for " << number;
  return found == texts.end() ? "" : found->second;
}

std::size_t part_of(const TracedCall& call) {
  return call.size / 2;
}

struct Expected {
  bool absorbed = false;  // no error: the run ends as it does without the fault
  int status = 0;
  std::size_t applied = 0;  // bytes of the failing pwrite that reach the file
  bool asked_again = true;  // absorbed by trying again, not by going on without
};

constexpr Expected goes_on_without{true, 0, 0, false};

// A call that makes the intent record of D or I, up to its directory entry: the command goes
// on without the intent when it cannot be made.
bool makes_intent(const std::vector<TracedCall>& calls, std::size_t k) {
  if (calls[k].file != "HISTORY.JNL") return false;
  for (std::size_t i = k + 1; i-- > 0;) {
    if (calls[i].file != "HISTORY.JNL") continue;
    if (calls[i].call == FileCall::open) return true;
    if (calls[i].call == FileCall::unlink) return false;
  }
  return false;
}

Expected expected_for(const std::vector<TracedCall>& calls, std::size_t k, const FaultKind& kind) {
  const TracedCall& call = calls[k];
  const bool log = call.file == "ERRORS.LOG";
  // Opening the log is attempted again: a failed attempt costs only itself.
  if (log && call.call != FileCall::pwrite && call.call != FileCall::close &&
      call.call != FileCall::fsync && call.call != FileCall::sync_directory_entry)
    return {true};
  // Only a lock held elsewhere refuses the history; a file system without locks serves as ever.
  if (call.call == FileCall::lock && kind.error != refusing_lock_error) return goes_on_without;
  if (makes_intent(calls, k) && !(kind.effect == Effect::partial)) return goes_on_without;
  switch (kind.effect) {
    case Effect::fails:
      return {false, error_number(call.call, kind.error), 0};
    case Effect::cut:
      return call.call == FileCall::pread ? Expected{false, read_past_end, 0}
                                          : Expected{false, disk_write_error, part_of(call)};
    case Effect::partial:
      // The record files ask again for the rest; the log's text output takes it as a full disk.
      if (!log) return {true};
      return {false, disk_write_error, part_of(call)};
  }
  return {};
}

void arrange(FaultyFileSystem& files, const TracedCall& call, const FaultKind& kind) {
  switch (kind.effect) {
    case Effect::fails:
      files.fail(call.call, call.nth, kind.error);
      break;
    case Effect::cut:
      files.shorten(call.call, call.nth, part_of(call));
      if (call.call == FileCall::pread)
        files.shorten(FileCall::pread, call.nth + 1, 0);
      else
        files.fail(FileCall::pwrite, call.nth + 1, system_errors::disk_full);
      break;
    case Effect::partial:
      files.shorten(call.call, call.nth, part_of(call));
      break;
  }
}

// The files as the calls before `failing` left them, with the part of a failing pwrite that
// got through.
FileImages images_before(FileImages images, const std::vector<TracedCall>& calls,
                         std::size_t failing, std::size_t applied) {
  for (std::size_t i = 0; i < failing; ++i) images.apply(calls[i]);
  if (applied > 0) images.apply(calls[failing], applied);
  return images;
}

std::string describe(const TracedCall& call, const FaultKind& kind, std::size_t index) {
  return "call " + std::to_string(index) + ": " + call_name(call.call) + " #" +
         std::to_string(call.nth) + " on " + call.file + " (" + call.phase + "), " + kind.name;
}

const std::regex segment_line("  Segment: [0-9A-F]{4}");
const std::regex offset_line("  Offset:  [0-9A-F]{4}");

// The row begins with `text`: the report does not blank what stood there before.
bool row_begins(const Screen& screen, int row, const std::string& text) {
  return screen.row_text(row).starts_with(text);
}

// Lines 2 to 6 of the error report on the console, the date line ending the row above.
void expect_error_on_console(const Screen& screen, int number) {
  const std::string heading = "Run-Time ERROR " + std::to_string(number) + " Has Occurred";
  int row = 0;
  for (int r = Screen::rows - 4; r >= 2 && row == 0; --r)
    if (row_begins(screen, r, heading)) row = r;
  ASSERT_NE(row, 0) << heading;
  const std::string date_row = trimmed_row(screen, row - 1);  // it may have wrapped
  EXPECT_TRUE(date_row.ends_with("/5/1997")) << date_row;
  EXPECT_TRUE(row_begins(screen, row + 1, error_text(number)));
  EXPECT_TRUE(row_begins(screen, row + 2, "Address of error:"));
  EXPECT_TRUE(std::regex_match(screen.row_text(row + 3).substr(0, 15), segment_line));
  EXPECT_TRUE(std::regex_match(screen.row_text(row + 4).substr(0, 15), offset_line));
}

void expect_error_entry(const std::string& log, int number) {
  const std::regex entry("Date : 3/5/1997\r\nRun-Time ERROR " + std::to_string(number) +
                         " Has Occurred\r\n" + error_text(number) +
                         "\r\nAddress of error:\r\n  Segment: [0-9A-F]{4}\r\n"
                         "  Offset:  [0-9A-F]{4}\r\n-{58}\r\n");
  EXPECT_TRUE(std::regex_match(log, entry)) << log;
}

// "Runtime error NNN at SSSS:OOOO." with the number in three digits.
std::regex default_report(int number) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return std::regex("Runtime error " + std::string(digits) + " at [0-9A-F]{4}:[0-9A-F]{4}\\.\n");
}

bool paused(const RunResult& run) {
  const std::vector<int>& waits = run.terminal->waits();
  return std::find(waits.begin(), waits.end(), 1000) != waits.end();
}

// A way to end a run with a report, with the files it starts from.
struct LogSession {
  std::string name;
  Session session;
  std::function<void(BbsDirectory&)> make;
  std::string first_console_line;  // the report's second line, shown before the log is written
};

struct Tally {
  std::map<std::string, int> by_phase;
  int total = 0;
  void count(const std::string& phase) {
    ++by_phase[phase];
    ++total;
  }
  std::string summary() const {
    std::string text;
    for (const auto& [phase, points] : by_phase)
      text += (text.empty() ? "" : ", ") + phase + " " + std::to_string(points);
    return std::to_string(total) + " (" + text + ")";
  }
};

// How many calls of `call` the run made.
int calls_of(const std::vector<TracedCall>& calls, FileCall call) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const TracedCall& c) { return c.call == call; }));
}

void make_full_session_files(BbsDirectory& bbs) {
  bbs.with_config().with_history(sample_days(full_session_days));
}

TEST(FaultWalk, EveryCallOfEveryCommandFailsInTurn) {
  const Session session = full_session();
  std::vector<TracedCall> calls;
  FileImages initial, clean_end;
  {
    BbsDirectory bbs;
    make_full_session_files(bbs);
    initial = FileImages::of(bbs.root());
    const TracedRun clean = run_traced(session);
    ASSERT_EQ(clean.status, 0);
    ASSERT_EQ(clean.terminal->keys_left(), 0u);
    calls = clean.calls;
    clean_end = FileImages::of(bbs.root());
  }
  ASSERT_FALSE(calls.empty());
  PlatformFileSystem posix;
  Tally tally;
  for (std::size_t k = 0; k < calls.size(); ++k) {
    const TracedCall& call = calls[k];
    for (const FaultKind& kind : fault_kinds) {
      if (kind.effect != Effect::fails && !transfers(call.call)) continue;
      SCOPED_TRACE(describe(call, kind, k));
      tally.count(call.phase);
      BbsDirectory bbs;
      make_full_session_files(bbs);
      FaultyFileSystem files(posix);
      arrange(files, call, kind);
      const RunResult run = run_editor(session.keys(), {.files = &files});
      const FileImages after = FileImages::of(bbs.root());
      const Expected expected = expected_for(calls, k, kind);

      if (expected.absorbed) {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(after, clean_end);
        if (expected.asked_again) {
          EXPECT_GT(files.calls(call.call), calls_of(calls, call.call)) << "the rest asked for";
        }
        continue;
      }
      ASSERT_EQ(run.status, expected.status);
      const FileImages want = images_before(initial, calls, k, expected.applied);
      EXPECT_EQ(after.history, want.history);
      EXPECT_EQ(after.config, want.config);
      if (!(call.call == FileCall::pwrite && call.file == "RENEGADE.DAT")) {
        EXPECT_TRUE(after.config == initial.config || after.config == clean_end.config)
            << "RENEGADE.DAT changed by more than its one write";
      }
      ASSERT_TRUE(after.log);
      expect_error_entry(std::string(after.log->begin(), after.log->end()), expected.status);
      expect_error_on_console(run.screen, expected.status);
      EXPECT_EQ(run.standard_output, "");
      EXPECT_FALSE(paused(run));
    }
  }
  RecordProperty("fault_points", tally.total);
  std::printf("[ summary  ] %zu calls, fault points %s\n", calls.size(), tally.summary().c_str());
}

// The exit handler's own calls on ERRORS.LOG: opening it is tried again, but a failed write or
// close ends the run with the new error and the default report on standard output.
TEST(FaultWalk, EveryCallOnTheLogFailsInTurn) {
  const std::string old_log = "old entry\r\n\x1A";
  const std::vector<LogSession> sessions = {
      {"break, log ending in the end-of-file character",
       Session().step("first page", "\r").brk("break"),
       [&](BbsDirectory& b) {
         make_full_session_files(b);
         BbsDirectory::write_file(b.log_path(), {old_log.begin(), old_log.end()});
       },
       "Program Termination"},
      {"break, no log", Session().step("first page", "\r").brk("break"), make_full_session_files,
       "Program Termination"},
      {"missing HISTORY.DAT, no log", Session(),
       [](BbsDirectory& b) {
         b.with_config();
         std::filesystem::create_directory(b.root() / "DATA");
       },
       "Run-Time ERROR 2 Has Occurred"},
  };
  PlatformFileSystem posix;
  Tally tally;
  for (const LogSession& log_session : sessions) {
    SCOPED_TRACE(log_session.name);
    std::vector<TracedCall> calls;
    FileImages initial, clean_end;
    TracedRun clean;
    {
      BbsDirectory bbs;
      log_session.make(bbs);
      initial = FileImages::of(bbs.root());
      clean = run_traced(log_session.session);
      calls = clean.calls;
      clean_end = FileImages::of(bbs.root());
    }
    ASSERT_TRUE(clean_end.log);
    for (std::size_t k = 0; k < calls.size(); ++k) {
      const TracedCall& call = calls[k];
      if (call.file != "ERRORS.LOG") continue;
      for (const FaultKind& kind : fault_kinds) {
        if (kind.effect != Effect::fails && !transfers(call.call)) continue;
        SCOPED_TRACE(describe(call, kind, k));
        tally.count(log_session.name);
        BbsDirectory bbs;
        log_session.make(bbs);
        FaultyFileSystem files(posix);
        arrange(files, call, kind);
        const RunResult run = run_editor(log_session.session.keys(), {.files = &files});
        const FileImages after = FileImages::of(bbs.root());
        const Expected expected = expected_for(calls, k, kind);

        if (expected.absorbed) {
          EXPECT_EQ(run.status, clean.status);
          EXPECT_EQ(run.standard_output, clean.standard_output);
          EXPECT_EQ(after, clean_end);
          EXPECT_GT(files.calls(call.call), calls_of(calls, call.call)) << "tried again";
          continue;
        }
        EXPECT_EQ(run.status, expected.status);
        EXPECT_TRUE(std::regex_match(run.standard_output, default_report(expected.status)))
            << run.standard_output;
        EXPECT_EQ(after, images_before(initial, calls, k, expected.applied));
        int shown = 0;
        for (int row = 1; row <= Screen::rows; ++row)
          if (run.row(row) == log_session.first_console_line) shown = row;
        EXPECT_NE(shown, 0);
        EXPECT_FALSE(paused(run));
      }
    }
  }
  RecordProperty("log_fault_points", tally.total);
  std::printf("[ summary  ] log fault points %s\n", tally.summary().c_str());
}

}  // namespace
}  // namespace tallix::test
