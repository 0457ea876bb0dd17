// Data paths that name a DOS drive, through the whole command line: each case lays out folders,
// puts RENEGADE.DAT with its data path in the BBS folder and runs check there, which names the
// history it opened and where the drive went, or fails with one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"
#include "support/expected_files.hpp"
#include "support/editor_run.hpp"
#include "support/system_errors.hpp"
#include "sys/environment.hpp"
#include "sys/system_error.hpp"

namespace tallix::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable, or unsets it, for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value)
      : name_(name), old_(environment_variable(name)) {
    set(value);
  }
  ~ScopedVariable() { set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(name_.c_str(), value ? value->c_str() : "");
#else
    if (value)
      setenv(name_.c_str(), value->c_str(), 1);
    else
      unsetenv(name_.c_str());
#endif
  }
  std::string name_;
  std::optional<std::string> old_;
};

// Where "~" leads.
#ifdef _WIN32
const char* const home_variable = "USERPROFILE";
#else
const char* const home_variable = "HOME";
#endif

struct Layout {
  std::vector<std::string> histories;  // under the root, each a HISTORY.DAT of two days
  std::vector<std::string> folders;    // more folders beside them
  std::string bbs = "dos/RG";          // where RENEGADE.DAT is and check runs
};

struct PathCase {
  std::string what;
  Layout layout;
  std::string data_path;
  std::vector<std::string> options;
  std::optional<std::string> drives_variable;  // TALLIX_DRIVES
  std::string configuration;                   // dosbox.conf in the BBS folder, when not empty
  int status;
  // check's first line (status 0 or 1), else its error. {root}: the root, {found}: the names of
  // the folder that may be meant, in the order the host lists them; {~N}, here and in the BBS
  // folder: the N-th of dos's "My BBS" folders in that order, which DOSBox calls MYBBSF~N.
  std::string line;
};

// A drive nothing maps; on Windows, where the system's own drive holds the data path's folder,
// the missing file there.
std::string unmapped(const std::string& dos_name, [[maybe_unused]] bool folder_exists = false) {
#ifdef _WIN32
  if (folder_exists) return dos_name + ": " + system_error_text(system_errors::not_found);
#endif
  return dos_name + ": C: is not mapped: see --drive C=DIR, --dosbox-conf";
}

// On Windows the program asks for HISTORY.DAT, which the system finds in any letter case.
std::string with_history_named(std::string text) {
#ifdef _WIN32
  for (const char* name : {"history.dat", "History.Dat"})
    text = replaced(std::move(text), name, "HISTORY.DAT");
#endif
  return text;
}

const Layout plain{{"dos/RG/DATA/HISTORY.DAT"}, {}};
const Layout long_names{{"dos/My BBS Files/Data/HISTORY.DAT"}, {}, "dos/My BBS Files"};
const Layout two_long_names{
    {"dos/My BBS Files/Data/HISTORY.DAT", "dos/My BBS Folder/Data/HISTORY.DAT"}, {}, "dos/{~2}"};
const Layout a_name_like_a_short_name{
    {"dos/My BBS Files/Data/HISTORY.DAT"}, {"dos/mybbsf~1/Data"}, "dos/My BBS Files"};
const Layout other_case{{"dos/rg/data/History.Dat"}, {}, "dos/rg"};
// The BBS folder "My BBS Files" or "My BBS Folder", whichever DOSBox calls MYBBSF~2.
const Layout renumbered{{}, {"dos/My BBS Files", "dos/My BBS Folder"}, "dos/{~2}"};
const std::string mapped = "C:\\RG\\DATA\\history.dat is ";
const std::string from_folder = "; C: is {root}/dos (from the BBS folder)";

const std::vector<PathCase> path_cases = {
    // The drive from the BBS folder, each name as DOS finds it.
    {"inferred",
     plain,
     "C:\\RG\\DATA\\",
     {},
     {},
     "",
     1,
     mapped + "{root}/dos/RG/DATA/HISTORY.DAT" + from_folder},
    {"in lower case",
     plain,
     "c:\\rg\\data\\",
     {},
     {},
     "",
     1,
     "c:\\rg\\data\\history.dat is {root}/dos/RG/DATA/HISTORY.DAT" + from_folder},
    {"other case on the host",
     other_case,
     "C:\\RG\\DATA\\",
     {},
     {},
     "",
     1,
     mapped + "{root}/dos/rg/data/History.Dat" + from_folder},
    {"from the drive's root",
     plain,
     "C:RG\\DATA\\",
     {},
     {},
     "",
     1,
     "C:RG\\DATA\\history.dat is {root}/dos/RG/DATA/HISTORY.DAT" + from_folder},
    {"short names",
     long_names,
     "C:\\MYBBSF~1\\DATA\\",
     {},
     {},
     "",
     1,
     "C:\\MYBBSF~1\\DATA\\history.dat is {root}/dos/My BBS Files/Data/HISTORY.DAT; C: is "
     "{root}/dos (from the BBS folder)"},
    {"no such short name",
     long_names,
     "C:\\MYBBSF~2\\DATA\\",
     {},
     {},
     "",
     66,
     unmapped("C:\\MYBBSF~2\\DATA\\history.dat")},
    {"short names of two long names, in the order the host lists them",
     two_long_names,
     "C:\\MYBBSF~2\\DATA\\",
     {},
     {},
     "",
     1,
     "C:\\MYBBSF~2\\DATA\\history.dat is {root}/dos/{~2}/Data/HISTORY.DAT" + from_folder},
    {"the same, mapped",
     two_long_names,
     "C:\\MYBBSF~1\\DATA\\",
     {"--drive", "C=.."},
     {},
     "",
     1,
     "C:\\MYBBSF~1\\DATA\\history.dat is ../{~1}/Data/HISTORY.DAT; C: is .. (from --drive)"},
    {"a short name that another folder took",
     renumbered,
     "C:\\MYBBSF~1\\DATA\\",
     {},
     {},
     "",
     66,
     "C:\\MYBBSF~1\\DATA\\history.dat: C:\\MYBBSF~1 is \"{~1}\" in {root}/dos as DOSBox "
     "numbers it now; \"{~2}\" is MYBBSF~2"},
    {"the same, mapped",
     renumbered,
     "C:\\MYBBSF~1\\DATA\\",
     {"--drive", "C=.."},
     {},
     "",
     66,
     "C:\\MYBBSF~1\\DATA\\history.dat: C:\\MYBBSF~1 is \"{~1}\" in .. as DOSBox numbers it "
     "now; \"{~2}\" is MYBBSF~2"},
    {"a short name that may mean two",
     a_name_like_a_short_name,
     "C:\\MYBBSF~1\\DATA\\",
     {},
     {},
     "",
     66,
     "C:\\MYBBSF~1\\DATA\\history.dat: C:\\MYBBSF~1 may be {found} in {root}/dos (names there "
     "shift DOSBox's numbers: rename one)"},
    {"the same, mapped",
     a_name_like_a_short_name,
     "C:\\MYBBSF~1\\DATA\\",
     {"--drive", "C=.."},
     {},
     "",
     66,
     "C:\\MYBBSF~1\\DATA\\history.dat: C:\\MYBBSF~1 may be {found} in .. (names there shift "
     "DOSBox's numbers: rename one)"},
    {"no folder of the path ends the BBS folder's",
     plain,
     "C:\\BBS\\DATA\\",
     {},
     {},
     "",
     66,
     unmapped("C:\\BBS\\DATA\\history.dat")},
    {"the drive's root alone", plain, "C:\\", {}, {}, "", 66, unmapped("C:\\history.dat", true)},
    // The map, first match first.
    {"--drive",
     plain,
     "C:\\RG\\DATA\\",
     {"--drive", "C=.."},
     {},
     "",
     1,
     mapped + "../RG/DATA/HISTORY.DAT; C: is .. (from --drive)"},
    {"--drive after the command, with a colon",
     plain,
     "C:\\RG\\DATA\\",
     {"check", "--drive=c:=.."},
     {},
     "",
     1,
     mapped + "../RG/DATA/HISTORY.DAT; C: is .. (from --drive)"},
    {"TALLIX_DRIVES",
     plain,
     "D:\\RG\\DATA\\",
     {},
     "C=../..;D=..",
     "",
     1,
     "D:\\RG\\DATA\\history.dat is ../RG/DATA/HISTORY.DAT; D: is .. (from TALLIX_DRIVES)"},
    {"--drive before TALLIX_DRIVES",
     plain,
     "C:\\RG\\DATA\\",
     {"--drive", "C=..", "--drive", "C=."},
     "C=../..",
     "",
     1,
     mapped + "../RG/DATA/HISTORY.DAT; C: is .. (from --drive)"},
    {"--drive from the home folder",
     plain,
     "C:\\RG\\DATA\\",
     {"--drive", "C=~/dos"},
     {},
     "",
     1,
     mapped + "{root}/dos/RG/DATA/HISTORY.DAT; C: is {root}/dos (from --drive)"},
    {"TALLIX_DRIVES from the home folder",
     plain,
     "D:\\RG\\DATA\\",
     {},
     "D=~/dos",
     "",
     1,
     "D:\\RG\\DATA\\history.dat is {root}/dos/RG/DATA/HISTORY.DAT; D: is {root}/dos (from "
     "TALLIX_DRIVES)"},
    {"--dosbox-conf",
     plain,
     "C:\\RG\\DATA\\",
     {"--dosbox-conf", "dosbox.conf"},
     {},
     "[autoexec]\nmount c \"{root}/dos\"\n",
     1,
     mapped + "{root}/dos/RG/DATA/HISTORY.DAT; C: is {root}/dos (from dosbox.conf)"},
    {"TALLIX_DRIVES before --dosbox-conf",
     plain,
     "C:\\RG\\DATA\\",
     {"--dosbox-conf", "dosbox.conf"},
     "C=..",
     "[autoexec]\nmount c /nowhere\n",
     1,
     mapped + "../RG/DATA/HISTORY.DAT; C: is .. (from TALLIX_DRIVES)"},
    {"a disk image",
     plain,
     "D:\\DATA\\",
     {"--dosbox-conf", "dosbox.conf"},
     {},
     "[autoexec]\nimgmount d bbs.img -t hdd\n",
     66,
     "D:\\DATA\\history.dat: D: is a disk image (imgmount in dosbox.conf), which TALLIX cannot "
     "read"},
    {"a mapped folder without the path",
     plain,
     "C:\\RG\\DATA\\",
     {"--drive", "C=."},
     {},
     "",
     66,
     "./RG/DATA/history.dat: " + no_such_path()},
    // What DOS makes of a path before it is followed.
    {"'..' never above the drive's root",
     plain,
     "C:\\..\\..\\RG\\DATA\\",
     {"--drive", "C=.."},
     {},
     "",
     1,
     "C:\\..\\..\\RG\\DATA\\history.dat is ../RG/DATA/HISTORY.DAT; C: is .. (from --drive)"},
    {"'..' inside",
     plain,
     "C:\\RG\\X\\..\\DATA\\.\\",
     {},
     {},
     "",
     1,
     "C:\\RG\\X\\..\\DATA\\.\\history.dat is {root}/dos/RG/DATA/HISTORY.DAT" + from_folder},
    {"40 characters with a drive",
     plain,
     "C:\\RG\\DATA\\" + std::string(29, '\\') + "IGNORED\\",
     {"--drive", "C=.."},
     {},
     "",
     1,
     "C:\\RG\\DATA\\" + std::string(29, '\\') +
         "history.dat is ../RG/DATA/HISTORY.DAT; C: is .. (from --drive)"},
    {"no drive: as before",
     plain,
     "DATA\\",
     {"--drive", "C=/"},
     {},
     "",
     1,
     "DATA/HISTORY.DAT: 2 days, 7 findings"},
#ifndef _WIN32  // where the system opens such a path itself
    {"a network path",
     plain,
     "\\\\server\\share\\",
     {"--drive", "C=.."},
     {},
     "",
     66,
     "\\\\server\\share\\history.dat: A network path: it names no folder of this system"},
#endif
};

std::vector<std::string> listed(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// The placeholders that stand for names in the order the host lists them.
std::string in_listing_order(std::string text, const fs::path& dos) {
  const std::vector<std::string> names = listed(dos);
  if (text.find("{found}") != std::string::npos)
    text = replaced(text, "{found}", "'" + names.at(0) + "' or '" + names.at(1) + "'");
  std::vector<std::string> numbered;
  std::copy_if(names.begin(), names.end(), std::back_inserter(numbered),
               [](const std::string& name) { return name.starts_with("My BBS "); });
  for (std::size_t n = 1; n <= numbered.size(); ++n)
    text = replaced(text, "{~" + std::to_string(n) + "}", numbered[n - 1]);
  return text;
}

TEST(DataPath, EachCaseOpensItsFileOrFailsWithOneLine) {
  for (const PathCase& c : path_cases) {
    SCOPED_TRACE(c.what);
    BbsDirectory bbs;
    const std::string root = fs::canonical(bbs.root()).string();
    for (const std::string& history : c.layout.histories) {
      fs::create_directories(fs::path(history).parent_path());
      BbsDirectory::write_file(history, encode_days(sample_days(2)));
    }
    for (const std::string& folder : c.layout.folders) fs::create_directories(folder);
    const std::string bbs_folder = in_listing_order(c.layout.bbs, "dos");
    ConfigRecord config;
    config.store_data_path(c.data_path);
    BbsDirectory::write_file(fs::path(bbs_folder) / "RENEGADE.DAT",
                             {config.bytes.begin(), config.bytes.end()});
    if (!c.configuration.empty()) {
      const std::string text = replaced(c.configuration, "{root}", root);
      BbsDirectory::write_file(fs::path(bbs_folder) / "dosbox.conf", {text.begin(), text.end()});
    }
    const ScopedVariable variable("TALLIX_DRIVES", c.drives_variable);
    const ScopedVariable home(home_variable, root);
    std::vector<std::string> args = {"-C", bbs_folder};
    if (std::find(c.options.begin(), c.options.end(), "check") == c.options.end())
      args.push_back("check");
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run = run_cli(args);

    const std::string line =
        with_history_named(in_listing_order(replaced(c.line, "{root}", root), bbs.root() / "dos"));
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string expected = (c.status == 66 ? "tallix: " : "") + native(line) + "\n";
    if (c.status == 66)
      EXPECT_EQ(run.err, expected);
    else if (line.find(" (from ") != std::string::npos)  // the first line
      EXPECT_EQ(run.out.substr(0, expected.size()), expected);
    else  // check's last line, the history found as before, and no word of a drive
      EXPECT_TRUE(run.out.ends_with(as_shown(c.line) + "\n") &&
                  run.out.find(" (from ") == std::string::npos)
          << run.out;
  }
}

// The editor says it on row 2, then ends as for a drive nothing maps.
TEST(DataPath, TheEditorTellsOfAShortNameAnotherFolderTookOnRowTwo) {
  BbsDirectory bbs;
  for (const char* folder : {"dos/My BBS Files", "dos/My BBS Folder"})
    fs::create_directories(folder);
  const std::string root = fs::canonical(bbs.root()).string();
  const fs::path folder = in_listing_order("dos/{~2}", "dos");
  ConfigRecord config;
  config.store_data_path("C:\\MYBBSF~1\\DATA\\");
  BbsDirectory::write_file(folder / "RENEGADE.DAT", {config.bytes.begin(), config.bytes.end()});
  fs::current_path(folder);
  const RunResult run = run_editor(KeyScript());
  fs::current_path(bbs.root());
  const std::string notice =
      in_listing_order("C:\\MYBBSF~1 is \"{~1}\" in " + native(root + "/dos") +
                           " as DOSBox numbers it now; \"{~2}\" is MYBBSF~2",
                       "dos");
  const std::string shown = run.screen.row_text(2) + run.screen.row_text(3);
  EXPECT_EQ(run.status, 3);
  EXPECT_TRUE(shown.starts_with(notice)) << shown;
}

#ifdef _WIN32
// The system's own C: and the BBS folder: TALLIX opens the one that holds the history, and
// neither where both do, the editor as check. The system's folder is C:\NAME\DATA, NAME the
// test's own folder's, so that no other test meets it.
struct TwoDrivesCase {
  std::string what;
  bool system_folder, system_history, bbs_history, bbs_related;
  int days;          // of the history opened; 0 where none is
  std::string line;  // where C: went, or why nowhere: on row 2, in check's first line or error
};

TEST(DataPath, OnWindowsTheSystemsDriveAndTheBbsFolderNeverBothOpen) {
  BbsDirectory bbs;
  const std::string name = bbs.root().filename().string();
  const std::string root = fs::canonical(bbs.root()).string();
  const fs::path system = fs::path("C:\\") / name;
  const std::string dos_name = "C:\\" + name + "\\DATA\\HISTORY.DAT";
  const std::string bbs_drive = native(root + "/dos");
  const std::vector<TwoDrivesCase> cases = {
      {"the system's only", true, true, false, true, 10, "C: is C:\\ (from this system)"},
      {"the BBS folder's only", false, false, true, true, 3,
       "C: is " + bbs_drive + " (from the BBS folder)"},
      {"both", true, true, true, true, 0,
       "C: may be C:\\ (this system's) or " + bbs_drive +
           " (the BBS folder), both with a history there: choose one with --drive C=DIR"},
      {"neither, the BBS folder elsewhere", false, false, false, false, 0,
       "C: is not mapped: see --drive C=DIR, --dosbox-conf"},
      {"the system's folder without one", true, false, true, true, 3,
       "C: is " + bbs_drive + " (from the BBS folder)"},
  };
  for (const TwoDrivesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = bbs.root() / "dos" / (c.bbs_related ? name : "OTHER");
    fs::create_directories(folder / "DATA");
    if (c.bbs_history)
      BbsDirectory::write_file(folder / "DATA/HISTORY.DAT", encode_days(sample_days(3)));
    if (c.system_folder) fs::create_directories(system / "DATA");
    if (c.system_history)
      BbsDirectory::write_file(system / "DATA/HISTORY.DAT", encode_days(sample_days(10)));
    ConfigRecord config;
    config.store_data_path("C:\\" + name + "\\DATA\\");
    const std::vector<std::uint8_t> pristine(config.bytes.begin(), config.bytes.end());
    BbsDirectory::write_file(folder / "RENEGADE.DAT", pristine);

    const CliRun check = run_cli({"-C", folder.string(), "check"});
    fs::current_path(folder);
    // Q with Y: the totals of the history opened, of none where none is.
    const RunResult editor = run_editor(KeyScript().line("").key('q').key('y'));
    const auto& prompts = editor.terminal->screens_at_keys();
    const Screen& first = prompts.empty() ? editor.screen : prompts.front();
    const std::string shown = first.row_text(2) + first.row_text(3);
    fs::current_path(bbs.root());
    const std::vector<std::uint8_t> after = BbsDirectory::read_file(folder / "RENEGADE.DAT");
    if (c.days > 0) {
      const std::string opened =
          c.system_history ? dos_name : native(root + "/dos/" + name + "/DATA/HISTORY.DAT");
      EXPECT_EQ(check.status, 1);
      EXPECT_TRUE(check.out.starts_with(dos_name + " is " + opened + "; " + c.line + "\n"))
          << check.out;
      EXPECT_EQ(editor.status, 0);
      EXPECT_EQ(trimmed_row(first, 10),
                "Your BBS has " + std::to_string(c.days - 1) + " days of Log Activity");
      EXPECT_EQ(totals_mismatch(pristine, after, sum_days(sample_days(c.days))), "");
    } else {
      EXPECT_EQ(check.status, 66);
      EXPECT_EQ(check.err, "tallix: " + dos_name + ": " + c.line + "\n");
      EXPECT_EQ(editor.status, 3);
      EXPECT_EQ(after, pristine);
    }
    EXPECT_TRUE(shown.starts_with(c.line)) << shown;
    fs::remove_all(bbs.root() / "dos");
    fs::remove_all(system);
  }
}
#endif

struct SourceCase {
  std::vector<std::string> args;
  std::optional<std::string> drives_variable;
  int status;
  std::string err;
};

// A map that cannot be made ends the run before anything is opened, the editor's too.
TEST(DataPath, ABadDriveSourceEndsTheRunBeforeAnyFileIsOpened) {
  const std::vector<SourceCase> cases = {
      {{"--drive", "C=nowhere"}, {}, 66, "--drive C=nowhere: nowhere: " + no_such_file()},
      {{"check", "--drive", "D=RENEGADE.DAT"},
       {},
       66,
       "--drive D=RENEGADE.DAT: RENEGADE.DAT: not a directory"},
      {{"report"}, "C=DATA;D=nowhere", 66, "TALLIX_DRIVES D=nowhere: nowhere: " + no_such_file()},
      {{}, "C=DATA;;D", 64, "TALLIX_DRIVES: 'D' is not LETTER=DIR"},
      {{"--dosbox-conf", "none.conf"}, {}, 66, "none.conf: " + no_such_file()},
  };
  for (const SourceCase& c : cases) {
    BbsDirectory bbs("C:\\DATA\\");
    bbs.with_config().with_history(sample_days(2));
    const ScopedVariable variable("TALLIX_DRIVES", c.drives_variable);
    const CliRun run = run_cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.err, "tallix: " + c.err + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.editor_ran);
  }
  BbsDirectory bbs;
  fs::create_directory("DATA");
  BbsDirectory::write_file("dosbox.conf", {});
  const ScopedVariable variable("TALLIX_DRIVES", "c=DATA");
  const CliRun editor = run_cli({"--drive", "E=.", "--dosbox-conf", "dosbox.conf"});
  ASSERT_TRUE(editor.editor_ran) << editor.err;
  const DriveMapping* given = editor.editor_drives.find('E');
  const DriveMapping* from_environment = editor.editor_drives.find('C');
  ASSERT_TRUE(given && from_environment);
  EXPECT_EQ(given->source, DriveSource::command_line);
  EXPECT_EQ(from_environment->directory, "DATA");
}

// The lock, HISTORY.JNL and -o's refusal work from the history the drive led to.
TEST(DataPath, TheLockTheJournalAndTheOutputFollowTheMappedHistory) {
  BbsDirectory bbs("C:\\RG\\DATA\\");
  fs::create_directories("dos/RG/DATA");
  BbsDirectory::write_file("dos/RG/DATA/HISTORY.DAT", encode_days(sample_days(3)));
  const ConfigRecord config = bbs.config();
  BbsDirectory::write_file("dos/RG/RENEGADE.DAT", {config.bytes.begin(), config.bytes.end()});
  const std::vector<std::string> options = {"-C", "dos/RG", "--drive", "C=.."};
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), options.begin(), options.end());
    const CliRun done = run_cli(args);
    fs::current_path(bbs.root());  // -C moved there
    return done;
  };
  const CliRun refused = run({"export", "-o", "../RG/DATA/history.dat"});
  EXPECT_EQ(refused.status, 73);
#ifdef _WIN32  // where a name in another letter case is the same file
  EXPECT_EQ(refused.err, native("tallix: ../RG/DATA/history.dat: the same file as "
                                "../RG/DATA/HISTORY.DAT, a file the commands only read\n"));
#else
  EXPECT_EQ(refused.err, native("tallix: ../RG/DATA/history.dat: ../RG/DATA/HISTORY.DAT in another "
                                "letter case, which the editor would take for it\n"));
#endif

  // report names it as check does.
  EXPECT_TRUE(run({"report"})
                  .out.starts_with(native(with_history_named(
                      "C:\\RG\\DATA\\history.dat is ../RG/DATA/HISTORY.DAT; C: is .. (from "
                      "--drive)\nHistory "))));

  // import writes where the drive led, and reads what export wrote from there.
  EXPECT_EQ(run({"export", "-o", "days.csv"}).status, 0);
  const CliRun imported = run({"import", "days.csv"});
  EXPECT_TRUE(
      imported.out.ends_with(native("../RG/DATA/HISTORY.DAT: no change, nothing written\n")))
      << imported.out << imported.err;

  BbsDirectory::write_file("dos/RG/DATA/HISTORY.JNL", {1, 2, 3});
  EXPECT_EQ(run({"totals", "--write"}).err,
            native("tallix: ../RG/DATA/HISTORY.JNL: a delete or insert was cut short; start the "
                   "editor, which settles it, then try again\n"));
  EXPECT_NE(
      run({"check"}).out.find(native("../RG/DATA/HISTORY.JNL: a delete or insert was cut short")),
      std::string::npos);
  fs::remove("dos/RG/DATA/HISTORY.JNL");

  PlatformFileSystem real;
  const int editor = real.open("dos/RG/DATA/HISTORY.DAT", OpenMode::read_write);
  ASSERT_EQ(real.lock(editor), 0);
  EXPECT_EQ(run({"totals", "--write"}).err,
            native("tallix: ../RG/DATA/HISTORY.DAT: another TALLIX edits this history\n"));
  real.close(editor);
  // The history the data path names, given by another name: no --force needed.
  EXPECT_EQ(run({"totals", "--write", "--history", "DATA/HISTORY.DAT"}).status, 0);
}

}  // namespace
}  // namespace tallix::test
