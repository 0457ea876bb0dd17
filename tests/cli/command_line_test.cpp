// The command line: usage errors, help and version, -C, and every failure to open, read or
// write a file, each with its status, one line on standard error and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"
#include "support/faulty_file_system.hpp"
#include "support/system_errors.hpp"
#include "sys/system_error.hpp"

namespace tallix::test {
namespace {

// The system's words for an I/O error, found as no_such_file's are (cli_run.hpp).
#ifdef _WIN32
const std::string io_error = system_error_text(system_errors::io);
#else
const std::string io_error = "Input/output error";
#endif

// Every file under the current directory with its bytes.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> tree() {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  // Directories are listed too, with no bytes, so one that a command makes or removes shows up
  // when two snapshots are compared.
  for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
    files.emplace_back(entry.path().string(), entry.is_regular_file()
                                                  ? BbsDirectory::read_file(entry.path())
                                                  : std::vector<std::uint8_t>{});
  // The iterator gives entries in no particular order; sorting lets two snapshots be compared with
  // ==.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(CommandLine, UsageErrorsNameTheFaultAndWriteNothing) {
  const std::string hint = ". Try 'tallix --help' for more information.\n";
  // Each case pairs the arguments with the text expected between "tallix: " and the hint. Some
  // show how words are split: '-hv' reads v as an argument to -h, '--drive=C=' is cut at the first
  // equals sign and leaves 'C=', and after '--' even '--format' is a plain argument. '--h' and
  // '--d' each begin two options and are refused as ambiguous, while '--form' is reported as typed
  // because check has no option it could stand for. 99999999999 is all digits but too large for 32
  // bits.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"-x"}, "unrecognized option '-x'"},
      {{"export", "--write"}, "unrecognized option '--write' for 'export'"},
      {{"check", "--by=month"}, "unrecognized option '--by' for 'check'"},
      {{"export", "--format", "xml"}, "invalid argument 'xml' for '--format' (csv, json or jsonl)"},
      {{"export", "--format"}, "option '--format' requires an argument"},
      {{"export", "--format=html"}, "invalid argument 'html' for '--format' (csv, json or jsonl)"},
      {{"report", "--format", "csv"}, "invalid argument 'csv' for '--format' (text or html)"},
      {{"export", "--by=week"}, "invalid argument 'week' for '--by' (day, month or year)"},
      {{"report", "--by", "day"}, "invalid argument 'day' for '--by' (month or year)"},
      {{"chart", "--by", "year"}, "invalid argument 'year' for '--by' (day, week or month)"},
      {{"report", "--top", "-1"}, "invalid argument '-1' for '--top' (a whole number from 0)"},
      {{"report", "--top=5x"}, "invalid argument '5x' for '--top' (a whole number from 0)"},
      {{"report", "--top", "99999999999"},
       "invalid argument '99999999999' for '--top' (a whole number from 0)"},
      {{"export", "-o"}, "option '-o' requires an argument"},
      {{"export", "--output="}, "option '--output' requires a file name"},
      {{"totals", "--write=yes"}, "option '--write' takes no argument"},
      {{"-hv"}, "option '-h' takes no argument"},
      {{"-C"}, "option '-C' requires an argument"},
      {{"-C", "", "check"}, "option '-C' requires a directory name"},
      {{"--directory="}, "option '--directory' requires a directory name"},
      {{"check", "extra"}, "unexpected argument 'extra'"},
      {{"export", "--", "--format"}, "unexpected argument '--format'"},
      {{"export", "--h"}, "option '--h' is ambiguous (--help or --history)"},
      {{"check", "--form=csv"}, "unrecognized option '--form' for 'check'"},
      {{"--history", "DATA/HISTORY.DAT"},
       "option '--history' needs a command (export, report, chart, check, totals or import)"},
      {{"-C", ".", "--history=old.dat"},
       "option '--history' needs a command (export, report, chart, check, totals or import)"},
      {{"report", "--force"}, "unrecognized option '--force' for 'report'"},
      {{"--drive", "C"}, "option '--drive': 'C' is not LETTER=DIR"},
      {{"check", "--drive=1=DATA"},
       "option '--drive': '1=DATA': a drive is one letter from A to Z"},
      {{"--drive", "CD=DATA"}, "option '--drive': 'CD=DATA': a drive is one letter from A to Z"},
      {{"--drive=C=", "check"}, "option '--drive': 'C=' names no directory"},
      {{"--dosbox-conf="}, "option '--dosbox-conf' requires a file name"},
      {{"export", "--d", "C=."}, "option '--d' is ambiguous (--drive or --dosbox-conf)"},
      {{"import"}, "'import' needs the file to read (or - for standard input)"},
      {{"import", "--dry-run"}, "'import' needs the file to read (or - for standard input)"},
      {{"import", "a.csv", "b.csv"}, "unexpected argument 'b.csv'"},
      {{"import", "a.csv", "--format=xml"},
       "invalid argument 'xml' for '--format' (csv, json or jsonl)"},
      {{"import", "a.csv", "--by=day"}, "unrecognized option '--by' for 'import'"},
  };
  BbsDirectory bbs;
  // A good configuration and history are in place, so the arguments are the one thing that can be
  // at fault.
  bbs.with_config().with_history(sample_days(3));
  const auto before = tree();
  // The cases share one directory because none of them may write; the comparison after the loop
  // covers them all at once.
  for (const auto& [args, message] : cases) {
    const CliRun run = run_cli(args);
    EXPECT_EQ(run.status, 64) << message;
    EXPECT_EQ(run.err, "tallix: " + message + hint);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.editor_ran);
  }
  EXPECT_EQ(tree(), before);
}

// Nothing passes through the file seam, and the editor, the only user of the terminal, never runs.
TEST(CommandLine, HelpAndVersionOpenNothingAndChangeNoDirectory) {
  BbsDirectory bbs;  // no RENEGADE.DAT at all
  const auto here = std::filesystem::current_path();
  PlatformFileSystem real;
  FaultyFileSystem files(real);
  const std::string usage = "Usage: tallix [-C DIR] [COMMAND [OPTIONS]]\n";
  const std::string version = "tallix 2.20\n";
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      // the arguments, and whether they ask for the help (else the version)
      {{"--help"}, true},
      {{"-h"}, true},
      {{"-C", "/no/such/dir", "--help"}, true},
      {{"export", "--help"}, true},
      {{"totals", "--write", "-h"}, true},
      {{"--version"}, false},
      {{"export", "--version"}, false},
      {{"check", "--vers"}, false},
#ifdef _WIN32  // as Windows' own programs take it
      {{"/?"}, true},
      {{"-C", "C:\\BBS", "export", "/?"}, true},
#endif
  };
  const std::string help_text = run_cli({"--help"}, &files).out;
  EXPECT_TRUE(help_text.starts_with(usage)) << help_text;
  // The manual as the package gives it.
#ifdef _WIN32
  EXPECT_TRUE(help_text.ends_with(" See tallix.txt.\n")) << help_text;
#else
  EXPECT_TRUE(help_text.ends_with(" See tallix(1).\n")) << help_text;
#endif
  for (const auto& [args, help] : cases) {
    const CliRun run = run_cli(args, &files);
    const std::string shown = args.back();
    EXPECT_EQ(run.status, 0) << shown;
    EXPECT_EQ(run.out, help ? help_text : version) << shown;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(run.editor_ran);
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(line.size(), 79u) << line;  // fits an 80-column terminal
  }
  EXPECT_EQ(files.total_calls(), 0);
  EXPECT_EQ(std::filesystem::current_path(), here);
  EXPECT_TRUE(std::filesystem::is_empty(here));
}

// As getopt_long takes them: a long option by any prefix that names only it.
TEST(CommandLine, LongOptionsMayBeAbbreviated) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(40));
  const CliRun full = run_cli({"--history", "DATA/HISTORY.DAT", "export", "--format=json", "--by",
                               "month", "--output", "-"});
  // '--f', '--b' and '--o' are each enough to pick one option of export, and '--hist' is long
  // enough to tell --history from --help. The value may follow an equals sign or be the next word,
  // for short forms as for full ones.
  const CliRun short_form =
      run_cli({"--hist", "DATA/HISTORY.DAT", "export", "--f=json", "--b", "month", "--o", "-"});
  // The full form is checked by itself first, since two runs that failed alike would also have
  // equal output.
  EXPECT_EQ(full.status, 0) << full.err;
  EXPECT_TRUE(full.out.starts_with("[\n{\"period\":")) << full.out;
  EXPECT_EQ(short_form.out, full.out);
  EXPECT_EQ(short_form.err, "");
}

TEST(CommandLine, NoCommandRunsTheEditorInTheDirectoryNamed) {
  BbsDirectory bbs;
  // Two -C options add up, the second taken from where the first led: A and then B ends in A/B.
  // The cases cover the value as its own word, joined to the letter as in '-CB', and after an
  // equals sign.
  std::filesystem::create_directories("A/B");
  const auto root = std::filesystem::current_path();
  // The first element spells out its type because the loop deduces the list's element type from
  // it; a bare braced list gives nothing to deduce from.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-C", "A", "-CB"}, {"--directory=A", "--directory", "B"}}) {
    // run_cli works in this process, so the directory it enters stays current after it returns.
    // Without this step the second case would look for A inside A/B.
    std::filesystem::current_path(root);
    const CliRun run = run_cli(args);
    EXPECT_TRUE(run.editor_ran);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(std::filesystem::current_path(), root / "A" / "B");
  }
  // Back to the start again, so that the last two runs do not depend on where the loop ended.
  std::filesystem::current_path(root);
  EXPECT_TRUE(run_cli({}).editor_ran);
  const CliRun missing = run_cli({"-C", "nowhere"});
  EXPECT_EQ(missing.status, 66);
  EXPECT_EQ(missing.err, "tallix: nowhere: " + no_such_path() + "\n");  // on Windows too
  EXPECT_FALSE(missing.editor_ran);
}

// The field what is more than a label for failed checks: the test below chooses the files it sets
// up by this text, so renaming a case can change what it tests. The message is kept without the
// leading "tallix: " and the final newline, which the check adds.
struct FailureCase {
  std::string what;
  std::vector<std::string> args;
  int status;
  std::string message;
};

TEST(CommandLine, FailuresNameTheFileAndTheReasonAndLeaveEveryFileAsItWas) {
  // A missing history as the program asks for it: on Windows in capitals, as the BBS names it.
#ifdef _WIN32
  const std::string asked_history = "DATA\\HISTORY.DAT";
#else
  const std::string asked_history = "DATA/history.dat";
#endif
  const std::vector<FailureCase> cases = {
      {"no RENEGADE.DAT", {"export"}, 66, "RENEGADE.DAT: " + no_such_file()},
      {"no history", {"check"}, 66, asked_history + ": " + no_such_file()},
      {"no history given", {"export", "--history", "old.dat"}, 66, "old.dat: " + no_such_file()},
#ifdef _WIN32  // which refuses to open a directory as a file
      {"a directory as history",
       {"--history", "DATA", "export"},
       66,
       "DATA: " + system_error_text(system_errors::access_denied)},
#else
      {"a directory as history", {"--history", "DATA", "export"}, 66, "DATA: not a file"},
#endif
      {"short RENEGADE.DAT",
       {"totals"},
       65,
       as_shown("RENEGADE.DAT: shorter than one record of 9471 bytes")},
      {"output in no directory",
       {"export", "-o", "none/out.csv"},
       73,
       native("none/out.csv: ") + no_such_path()},
      {"output onto RENEGADE.DAT",
       {"chart", "--output=DATA/../RENEGADE.DAT"},
       73,
       native("DATA/../RENEGADE.DAT: the same file as ") + as_shown("RENEGADE.DAT") +
           ", a file the commands only read"},
      {"output of the page onto RENEGADE.DAT",
       {"report", "--format", "html", "-o", "DATA/../RENEGADE.DAT"},
       73,
       native("DATA/../RENEGADE.DAT: the same file as ") + as_shown("RENEGADE.DAT") +
           ", a file the commands only read"},
#ifdef _WIN32  // where a name in another letter case is the same file
      {"output onto the history",
       {"export", "-o", "DATA/HISTORY.DAT"},
       73,
       "DATA\\HISTORY.DAT: a file the commands only read"},
      {"output onto RENEGADE.DAT in lower case",
       {"export", "-o", "renegade.dat"},
       73,
       "renegade.dat: the same file as RENEGADE.DAT, a file the commands only read"},
      {"output onto the history in mixed case",
       {"chart", "-o", "./DATA/History.Dat"},
       73,
       ".\\DATA\\History.Dat: the same file as DATA\\HISTORY.DAT, a file the commands only "
       "read"},
#else
      {"output onto the history",
       {"export", "-o", "DATA/HISTORY.DAT"},
       73,
       "DATA/HISTORY.DAT: a file the commands only read"},
      {"output beside RENEGADE.DAT in lower case",
       {"export", "-o", "renegade.dat"},
       73,
       "renegade.dat: RENEGADE.DAT in another letter case, which the editor would take for it"},
      {"output beside the history in mixed case",
       {"chart", "-o", "./DATA/History.Dat"},
       73,
       "./DATA/History.Dat: DATA/HISTORY.DAT in another letter case, which the editor would take "
       "for it"},
#endif
  };
  for (const FailureCase& failure : cases) {
    BbsDirectory bbs;
    std::filesystem::create_directory("DATA");
    const bool has_files = failure.what.starts_with("output");
    if (failure.what == "no history" || has_files) bbs.with_config();
    if (failure.what == "short RENEGADE.DAT")
      bbs.with_config_bytes(std::vector<std::uint8_t>(9470, 1)).with_history(sample_days(2));
    if (has_files) bbs.with_history(sample_days(2));
    const auto before = tree();
    const CliRun run = run_cli(failure.args);
    EXPECT_EQ(run.status, failure.status) << failure.what;
    EXPECT_EQ(run.err, "tallix: " + failure.message + "\n") << failure.what;
    EXPECT_EQ(run.out, "") << failure.what;
    EXPECT_EQ(tree(), before) << failure.what;
  }
}

// A read that fails half way through the history: nothing goes to standard output, no output
// file appears, the old one stays and no temporary file is left behind.
TEST(CommandLine, ReadErrorLeavesTheOutputFileAsItWas) {
  for (const char* output : {"days.csv", "-"}) {
    SCOPED_TRACE(output);
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(3 * 4096));
    BbsDirectory::write_file("days.csv", {'o', 'l', 'd'});
    const auto before = tree();
    PlatformFileSystem real;
    FaultyFileSystem files(real);
    // RENEGADE.DAT, then the first chunk, then the second
    files.fail(FileCall::pread, 3, system_errors::io);
    const CliRun run = run_cli({"export", "-o", output}, &files);
    EXPECT_EQ(run.status, 74);
    EXPECT_EQ(run.err, as_shown("tallix: DATA/HISTORY.DAT: ") + io_error + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(tree(), before);
  }
}

// The BBS's own history by its file name, as the command finds it (on Windows, as it asks for it).
std::string history_file_name() {
  const std::string shown = as_shown("DATA/HISTORY.DAT");
  return shown.substr(shown.find_last_of("/\\") + 1);
}

// The report, as text or as a page, to -o's file as to standard output; the BBS's files as
// they were.
TEST(CommandLine, ReportWritesItsTextOrItsPageToTheOutputFile) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(40));
  const auto before = tree();
  const CliRun text = run_cli({"report", "--top", "3", "-o", "report.txt"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out + text.err, "");
  const auto written = BbsDirectory::read_text("report.txt");
  EXPECT_EQ(written, run_cli({"report", "--top=3"}).out);
  const CliRun html = run_cli({"report", "--format=html", "--output", "page.html"});
  EXPECT_EQ(html.status, 0) << html.err;
  const std::string page = BbsDirectory::read_text("page.html");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n")) << page.substr(0, 100);
  EXPECT_TRUE(page.ends_with(" by tallix 2.20 from <code>" + history_file_name() +
                             "</code>.</p>\n</footer>\n</body>\n</html>\n"))
      << page.substr(page.size() - 200);
  std::filesystem::remove("report.txt");
  std::filesystem::remove("page.html");
  EXPECT_EQ(tree(), before);
}

// A page is made to be published: it names the history by its file name, never by the folders
// the command was given or found it in.
TEST(CommandLine, ThePageNamesTheHistoryByItsFileNameAlone) {
  namespace fs = std::filesystem;
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  fs::create_directories("backup/2026");
  BbsDirectory::write_file("backup/2026/old.dat", encode_days(sample_days(2)));
  const std::string absolute = (fs::current_path() / "backup" / "2026" / "old.dat").string();
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, history_file_name()},
      {{"--history", "backup/2026/old.dat"}, "old.dat"},
      {{"--history", absolute}, "old.dat"},
      {{"-C", "backup", "--history", "2026/old.dat"}, "old.dat"}};
  for (const auto& [options, shown] : cases) {
    std::vector<std::string> args = options;
    args.insert(args.end(), {"report", "--format", "html"});
    const CliRun run = run_cli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(" from <code>" + shown + "</code>.</p>"), std::string::npos)
        << testing::PrintToString(options);
    EXPECT_EQ(run.out.find("backup"), std::string::npos) << testing::PrintToString(options);
  }
}

TEST(CommandLine, OutputFileReplacesTheOldOneWhole) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(2));
  // Other content under the same name, so that bytes kept from the old file would show in the
  // comparison below.
  BbsDirectory::write_file("days.json", {'o', 'l', 'd'});
  const CliRun to_file = run_cli({"export", "--format", "json", "-o", "days.json"});
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "");
  // A file name of '-' means standard output, which gives the text the file must match byte for
  // byte.
  const CliRun to_stdout = run_cli({"export", "--format", "json", "--output=-"});
  const auto written = BbsDirectory::read_file("days.json");
  EXPECT_EQ(std::string(written.begin(), written.end()), to_stdout.out);
  // The three entries are RENEGADE.DAT, DATA and days.json; the iterator does not go into DATA. A
  // forgotten temporary file would be a fourth.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 3);  // no leftover
}

// Replacing the file is no reason to widen who may read it, nor to turn a link into a file.
TEST(CommandLine, OutputFileKeepsItsPermissionsAndALinkStaysALink) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permission bits and symbolic links: Windows has a read-only flag, and "
                  "links only for the privileged (Wine makes none)";
#endif
  namespace fs = std::filesystem;
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(2));
  BbsDirectory::write_file("private.csv", {'o', 'l', 'd'});
  // Readable and writable by the owner alone, narrower than the mode a new file usually gets, so a
  // replacement made with default permissions would be noticed.
  fs::permissions("private.csv", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("private.csv", "link.csv");
  // The output is named through the link: the new bytes must land in private.csv, while link.csv
  // goes on pointing to it.
  const CliRun run = run_cli({"export", "-o", "link.csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink("link.csv"));
  EXPECT_EQ(fs::status("private.csv").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  const auto written = BbsDirectory::read_file("private.csv");
  EXPECT_EQ(std::string(written.begin(), written.end()), run_cli({"export"}).out);
  // RENEGADE.DAT, DATA, private.csv and link.csv make four.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 4);  // no leftover
}

// The temporary name must not outgrow the longest name the system takes.
TEST(CommandLine, OutputFileMayHaveTheLongestName) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(2));
  // 251 letters and the 4 characters of ".csv" make 255, the usual limit for one file name. A
  // temporary name formed by adding anything to this one would be too long to create.
  const std::string name = std::string(251, 'h') + ".csv";
  const CliRun run = run_cli({"export", "-o", name});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(BbsDirectory::read_file(name).size(), run_cli({"export"}).out.size());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 3);  // no leftover
}

TEST(CommandLine, EmptyHistoryExportsOnlyTheHeader) {
  BbsDirectory bbs;
  bbs.with_config().with_history({});
  EXPECT_EQ(run_cli({"export", "--by", "year"}).out,
            "period,days,active_minutes,callers,pct_active,new_users,minutes_per_caller,"
            "public_posts,private_posts,feedback,errors,uploads,upload_kbytes,downloads,"
            "download_kbytes\r\n");
  EXPECT_EQ(run_cli({"export", "--format", "json"}).out, "[]\n");
  EXPECT_EQ(run_cli({"export", "--format", "jsonl"}).out, "");
}

#ifndef _WIN32  // the binary started with descriptor 1 closed, by posix_spawn
// A closed standard output is a write error, never a number that the next file opened takes:
// totals --write would otherwise print its table into RENEGADE.DAT and end with status 0.
TEST(CommandLine, ClosedStandardOutputIsAnErrorAndChangesNoFile) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  const auto before = tree();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"totals", "--write"}, {"export"}, {"check"}}) {
    const CliRun run = run_binary(args, true);
    EXPECT_EQ(run.status, 74) << args[0];
    EXPECT_EQ(run.err, "tallix: standard output: Bad file descriptor\n") << args[0];
  }
  EXPECT_EQ(tree(), before);
}

// The editor with no terminal to run on reads no file and writes none: one line says why, and
// its status is none that a command or a run-time error has.
TEST(CommandLine, TheEditorWithoutATerminalEndsWithItsOwnStatus) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  const auto before = tree();
  const char* const term = std::getenv("TERM");
  const std::string kept = term ? term : "";
#ifdef TALLIX_WITHOUT_TERMINAL
  const std::string no_terminal =
      "this build has no terminal; give it a command (see tallix --help)";
  const std::string unset = no_terminal;
#else
  const std::string no_terminal = "cannot open the terminal /dev/tty: No such device or address";
  const std::string unset = "TERM is not set, so the type of the terminal is unknown";
#endif
  for (const auto& [type, message] :
       {std::pair<const char*, std::string>{"xterm", no_terminal}, {nullptr, unset}}) {
    if (type)
      setenv("TERM", type, 1);
    else
      unsetenv("TERM");
    const CliRun run = run_binary({});  // in a session of its own: no controlling terminal
    EXPECT_EQ(run.status, 69) << message;
    EXPECT_EQ(run.err, "tallix: " + message + "\n");
    EXPECT_EQ(run.out, "");
  }
  if (term)
    setenv("TERM", kept.c_str(), 1);
  else
    unsetenv("TERM");
  EXPECT_EQ(tree(), before);
}
#endif

// A device is written as it stands, never replaced: a full one is a write error (Windows has
// no full device).
TEST(CommandLine, OutputToADeviceWritesIt) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(2));
#ifdef _WIN32
  const auto before = tree();
  // Windows takes device names in either letter case, so both spellings must reach the device and
  // not make a file called nul.
  for (const char* device : {"NUL", "nul"}) EXPECT_EQ(run_cli({"export", "-o", device}).status, 0);
  EXPECT_EQ(tree(), before);  // nothing made in its place, no temporary file left
#else
  EXPECT_EQ(run_cli({"export", "-o", "/dev/null"}).status, 0);
  // /dev/full can be opened, but a write to it fails for lack of space. That is why the status is
  // 74, for a failed write, and not the 73 of an output that could not be made.
  const CliRun full = run_cli({"export", "-o", "/dev/full"});
  EXPECT_EQ(full.status, 74);
  EXPECT_EQ(full.err, "tallix: /dev/full: No space left on device\n");
  // Had the output been put in place by renaming a temporary file, a regular file would now stand
  // where the device was.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
#endif
}

}  // namespace
}  // namespace tallix::test
