// Every file call of an export, a report or a chart written with -o fails in turn (the report
// as text: its page says when it was made, so no two runs match, and goes out the same way). A
// run that fails ends with one line on standard error naming the file and the reason, and its
// status; the old file under the output's name stays as it was (the new one, where only the
// rename's sync failed) and no temporary file is left beside it. A run that absorbs the fault (a
// check that then cannot match, a lookup that falls back, a partial transfer asked again) writes
// the same file as a run without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "cli/exit_status.hpp"
#include "scenario/walk_support.hpp"
#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"
#include "support/system_errors.hpp"
#include "sys/system_error.hpp"

namespace tallix::test {
namespace {

const std::string output_name = "out.txt";
const std::vector<std::uint8_t> old_output = {'o', 'l', 'd'};

void make_files(BbsDirectory& bbs) {
  bbs.with_config().with_history(sample_days(3));
  BbsDirectory::write_file(output_name, old_output);
}

// -C into the BBS directory, which is the current one already: the change is a call to walk.
std::vector<std::string> arguments(const BbsDirectory& bbs, const char* command) {
  return {"-C", bbs.root().string(), command, "-o", output_name};
}

enum class Effect {
  fails,    // the call fails and changes nothing
  partial,  // part of the transfer only, as a system call may return
  cut,      // part of the write, then the disk is full
};

struct FaultKind {
  const char* name;
  Effect effect;
};

const FaultKind fault_kinds[] = {
    {"I/O error", Effect::fails},
    {"partial", Effect::partial},
    {"cut short", Effect::cut},
};

bool applies(const FaultKind& kind, FileCall call) {
  switch (kind.effect) {
    case Effect::fails:
      break;
    case Effect::partial:
      return call == FileCall::pread || call == FileCall::write;
    case Effect::cut:
      return call == FileCall::write;
  }
  return true;
}

void arrange(FaultyFileSystem& files, const TracedCall& call, Effect effect) {
  switch (effect) {
    case Effect::fails:
      files.fail(call.call, call.nth, system_errors::io);
      break;
    case Effect::partial:
      files.shorten(call.call, call.nth, call.size / 2);
      break;
    case Effect::cut:
      files.shorten(call.call, call.nth, call.size / 2);
      files.fail(call.call, call.nth + 1, system_errors::disk_full);
      break;
  }
}

enum class Outcome { absorbed, fails, either };

struct Expected {
  Outcome outcome = Outcome::absorbed;
  int status = 0;
  std::string file;  // as the line names it; "" for a BBS file, whose name the lookup shows
  int error = 0;     // of the reason
};

bool on_output(const TracedCall& call) {
  const std::string name = upper_base_name(output_name);
  return call.file == name || call.file.starts_with("." + name + ".");  // or its temporary
}

// The output's own stat is its last; those before it ask whether -o names a BBS file.
bool output_stat(const std::vector<TracedCall>& calls, std::size_t k) {
  for (std::size_t i = k + 1; i < calls.size(); ++i)
    if (calls[i].call == FileCall::stat && on_output(calls[i])) return false;
  return on_output(calls[k]);
}

// The status of a failure on the output: 73 up to the temporary file's creation, 74 after it.
int output_status(FileCall call) {
  const bool creating = call == FileCall::stat || call == FileCall::lstat ||
                        call == FileCall::final_path || call == FileCall::open ||
                        call == FileCall::set_permissions;
  return creating ? exit_status::cannot_create : exit_status::io_error;
}

Expected expected_for(const std::vector<TracedCall>& calls, std::size_t k, const FaultKind& kind,
                      const std::string& directory) {
  const TracedCall& call = calls[k];
  if (kind.effect == Effect::partial) return {};  // asked again for the rest
  const int error = kind.effect == Effect::cut ? system_errors::disk_full : system_errors::io;
  switch (call.call) {
    case FileCall::hold_standard_stream:  // the streams are open: nothing to hold
      return {};
    case FileCall::change_directory:
      return {Outcome::fails, exit_status::no_input, directory, error};
    case FileCall::stat:
      if (!output_stat(calls, k)) return {};  // cannot tell: not the same file
      break;
    case FileCall::lstat:
    case FileCall::list_directory:
      // A lookup of a BBS file falls back to the name as written, which may not be there.
      if (!on_output(call)) return {Outcome::either, 0, "", 0};
      break;
    case FileCall::close:
      if (!on_output(call)) return {};  // a BBS file, only read
      break;
    default:
      break;
  }
  if (on_output(call)) return {Outcome::fails, output_status(call.call), output_name, error};
  return {Outcome::fails,
          call.call == FileCall::open ? exit_status::no_input : exit_status::io_error, "", error};
}

// The file a one-line report names, when it ends with `reason`.
std::optional<std::string> named_file(const std::string& err, const std::string& reason) {
  const std::string prefix = "tallix: ", suffix = ": " + reason + "\n";
  if (!err.starts_with(prefix) || !err.ends_with(suffix) ||
      err.size() < prefix.size() + suffix.size())
    return std::nullopt;
  return err.substr(prefix.size(), err.size() - prefix.size() - suffix.size());
}

bool is_bbs_file(const std::string& file) {
  const std::string base = upper_base_name(file);
  return base == "RENEGADE.DAT" || base == "HISTORY.DAT";
}

void expect_failure(const CliRun& run, const Expected& expected, const TracedCall& call) {
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  if (expected.outcome == Outcome::either) {  // any reason: the lookup's own
    EXPECT_TRUE(run.status == exit_status::no_input || run.status == exit_status::io_error)
        << run.status;
    const std::size_t end = run.err.find(": ", 8);
    EXPECT_TRUE(end != std::string::npos && is_bbs_file(run.err.substr(8, end - 8))) << run.err;
    return;
  }
  EXPECT_EQ(run.status, expected.status) << run.err;
  const std::optional<std::string> file = named_file(run.err, system_error_text(expected.error));
  ASSERT_TRUE(file) << run.err;
  if (expected.file.empty()) {
    EXPECT_EQ(upper_base_name(*file), call.file) << run.err;
  } else {
    EXPECT_EQ(*file, expected.file);
  }
}

int calls_of(const std::vector<TracedCall>& calls, FileCall call) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const TracedCall& c) { return c.call == call; }));
}

TEST(OutputFaultWalk, EveryCallOfAnExportAReportOrAChartToAFileFailsInTurn) {
  PlatformFileSystem real;
  std::map<std::string, int> points;
  int total = 0;
  for (const char* command : {"export", "report", "chart"}) {
    SCOPED_TRACE(command);
    std::vector<TracedCall> calls;
    std::vector<std::uint8_t> clean_output;
    std::set<std::string> names;
    {
      BbsDirectory bbs;
      make_files(bbs);
      names = BbsDirectory::names_in(bbs.root());
      RecordingFileSystem recorder(real);
      recorder.record_lookups();
      const CliRun clean = run_cli(arguments(bbs, command), &recorder);
      ASSERT_EQ(clean.status, 0) << clean.err;
      calls = recorder.calls();
      clean_output = BbsDirectory::read_file(output_name);
      ASSERT_EQ(BbsDirectory::names_in(bbs.root()), names);
    }
    for (std::size_t k = 0; k < calls.size(); ++k) {
      const TracedCall& call = calls[k];
      for (const FaultKind& kind : fault_kinds) {
        if (!applies(kind, call.call)) continue;
        SCOPED_TRACE("call " + std::to_string(k) + ": " + call_name(call.call) + " #" +
                     std::to_string(call.nth) + " on " + call.file + ", " + kind.name);
        ++points[command];
        ++total;
        BbsDirectory bbs;
        make_files(bbs);
        FaultyFileSystem files(real);
        arrange(files, call, kind.effect);
        const CliRun result = run_cli(arguments(bbs, command), &files);
        const Expected expected = expected_for(calls, k, kind, bbs.root().string());
        EXPECT_EQ(BbsDirectory::names_in(bbs.root()), names) << "a temporary file left";
        const std::vector<std::uint8_t> after = BbsDirectory::read_file(output_name);
        if (expected.outcome == Outcome::absorbed ||
            (expected.outcome == Outcome::either && result.status == 0)) {
          EXPECT_EQ(result.status, 0) << result.err;
          EXPECT_EQ(result.err, "");
          EXPECT_EQ(after, clean_output);
          if (kind.effect == Effect::partial) {
            EXPECT_GT(files.calls(call.call), calls_of(calls, call.call)) << "the rest asked for";
          }
          continue;
        }
        expect_failure(result, expected, call);
        // Past the rename only its durability failed: the new file stands.
        const bool renamed = call.call == FileCall::sync_directory_entry && on_output(call);
        EXPECT_EQ(after, renamed ? clean_output : old_output);
      }
    }
  }
  RecordProperty("fault_points", total);
  std::printf("[ summary  ] fault points %d (export %d, report %d, chart %d)\n", total,
              points["export"], points["report"], points["chart"]);
}

}  // namespace
}  // namespace tallix::test
