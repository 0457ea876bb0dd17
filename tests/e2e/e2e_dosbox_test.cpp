// A BBS folder as it lives under DOSBox: a host folder with a long name beside another of the
// same prefix, mounted as C:, where DOSBox itself writes the BBS's files through the short name
// it gives that folder. TALLIX on the host follows the data path C:\MYBBSF~2\DATA\ through the
// same configuration, deletes a day and quits with Y in tmux, and DOSBox then reads back
// TALLIX's bytes through its own names. And each short name DOSBox lists in a folder of many
// long names leads TALLIX to the file DOSBox writes through it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "data/config_record.hpp"
#include "dos/dos_path.hpp"
#include "e2e/tmux_session.hpp"
#include "support/bbs_directory.hpp"
#include "support/expected_files.hpp"
#include "support/process.hpp"
#include "support/required_tool.hpp"

namespace tallix::test {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Runs DOSBox without a window or sound on a configuration that mounts `drive` as C: and runs
// `commands`, then exits.
void run_dosbox(const fs::path& configuration, const fs::path& drive,
                const std::vector<std::string>& commands) {
  std::string text = "[autoexec]\nmount c \"" + drive.string() + "\"\nc:\n";
  for (const std::string& command : commands) text += command + "\n";
  text += "exit\n";
  BbsDirectory::write_file(configuration, {text.begin(), text.end()});
  const std::string home = configuration.parent_path().string();  // its own settings go there
  const ProcessEnd dosbox = run_process(
      {"env", "-C", home, "HOME=" + home, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
       "dosbox", "-conf", configuration.string(), "-noconsole"},
      std::chrono::seconds(120));
  ASSERT_EQ(dosbox.status, 0) << dosbox.out << dosbox.err;
}

// The lines of a text DOSBox wrote, without their CR LF.
std::vector<std::string> dos_lines(const fs::path& path) {
  std::istringstream text(BbsDirectory::read_text(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

TEST(UnderDosbox, TallixEditsTheHistoryDosboxWroteThroughItsShortName) {
  require_program("dosbox");
  require_program("tmux");
  if (IsSkipped() || HasFatalFailure()) return;
  BbsDirectory root;
  const fs::path drive = fs::canonical(root.root()) / "c";
  for (const char* folder : {"My BBS Files", "My BBS Folder"})
    fs::create_directories(drive / folder / "Data");
  fs::create_directories(drive / "SEED");
  const std::vector<DayRecord> days = sample_days(20);
  ConfigRecord config;
  config.store_data_path("C:\\MYBBSF~2\\DATA\\");
  BbsDirectory::write_file(drive / "SEED" / "HIST.DAT", encode_days(days));
  BbsDirectory::write_file(drive / "SEED" / "RENEG.DAT",
                           {config.bytes.begin(), config.bytes.end()});
  const fs::path configuration = fs::canonical(root.root()) / "dosbox.conf";
  run_dosbox(configuration, drive,
             {"copy C:\\SEED\\HIST.DAT C:\\MYBBSF~2\\DATA\\HISTORY.DAT",
              "copy C:\\SEED\\RENEG.DAT C:\\MYBBSF~2\\RENEGADE.DAT"});
  if (HasFatalFailure()) return;
  // Whichever folder the host's order made MYBBSF~2; the other holds a history of its own,
  // which TALLIX must not take.
  const bool files_second = fs::exists(drive / "My BBS Files" / "RENEGADE.DAT");
  const fs::path bbs = drive / (files_second ? "My BBS Files" : "My BBS Folder");
  const fs::path other = drive / (files_second ? "My BBS Folder" : "My BBS Files");
  ASSERT_FALSE(fs::exists(other / "RENEGADE.DAT"));
  ASSERT_EQ(BbsDirectory::read_file(bbs / "Data" / "HISTORY.DAT"), encode_days(days));
  BbsDirectory::write_file(other / "Data" / "HISTORY.DAT", encode_days(sample_days(5)));

  // The configuration's other lines, copies among them, are only read past.
  TmuxSession tmux(80, 25);
  tmux.run("cd " + shell_quote(bbs.string()) + " && env TERM=tmux-256color LC_ALL=C.UTF-8 " +
           shell_quote(TALLIX_BINARY) + " --dosbox-conf " + shell_quote(configuration.string()) +
           "; echo $? > " + shell_quote((root.root() / "status").string()) + "; exec sleep 3600");
  ASSERT_TRUE(tmux.row_begins(11, "Start editing from how many days back <Enter>=19 :"));
  EXPECT_EQ(tmux.rows().at(1),
            "C: is " + drive.string() + " (from " + configuration.string() + ")");
  tmux.send_bytes("\r");
  ASSERT_TRUE(tmux.row_begins(24, "<Enter>=Next Page, (D)elete"));
  tmux.send_bytes("d");
  ASSERT_TRUE(tmux.row_begins(24, "Which \"Days Back\" Number to "));
  tmux.send_bytes("0\r");
  ASSERT_TRUE(tmux.row_begins(24, "<Enter>=Next Page, (D)elete"));
  tmux.send_bytes("q");
  ASSERT_TRUE(tmux.row_begins(24, "Update RENEGADE.DAT to reflect "));
  tmux.send_bytes("y");
  EXPECT_EQ(wait_for_line_in_file((root.root() / "status").string()), "0");

  const std::vector<DayRecord> kept(days.begin(), days.end() - 1);
  fs::create_directories(drive / "OUT");
  run_dosbox(configuration, drive,
             {"copy C:\\MYBBSF~2\\DATA\\HISTORY.DAT C:\\OUT\\HISTORY.DAT",
              "copy C:\\MYBBSF~2\\RENEGADE.DAT C:\\OUT\\RENEGADE.DAT"});
  if (HasFatalFailure()) return;
  EXPECT_EQ(BbsDirectory::read_file(drive / "OUT" / "HISTORY.DAT"), encode_days(kept));
  // The totals as summed here, every other byte as DOSBox copied it in.
  EXPECT_EQ(
      totals_mismatch(Bytes(config.bytes.begin(), config.bytes.end()),
                      BbsDirectory::read_file(drive / "OUT" / "RENEGADE.DAT"), sum_days(kept)),
      "");
}

// Long names of one prefix, files and folders mixed, some with extensions, more than nine of
// them, beside names of other prefixes: DOSBox lists its short names, writes each one's name
// through it, and TALLIX, given the short name, finds the host name that holds it.
TEST(UnderDosbox, TallixFindsEachShortNameWhereDosboxDoes) {
  require_program("dosbox");
  if (IsSkipped() || HasFatalFailure()) return;
  BbsDirectory root;
  const fs::path drive = fs::canonical(root.root()) / "c";
  const fs::path probe = drive / "PROBE";
  for (const char* folder : {"My BBS Files", "My BBS Folder", "MyBBS-old", "Data"})
    fs::create_directories(probe / folder);
  for (const char* file : {"My BBS Fun.txt", "My BBS Files.old"})
    BbsDirectory::write_file(probe / file, {});
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "Long Folder " + std::string(n < 10 ? "0" : "") + std::to_string(n);
    if (n == 5 || n == 10 || n == 12)
      BbsDirectory::write_file(probe / (name + (n == 10 ? ".doc" : ".txt")), {});
    if (n != 12) fs::create_directories(probe / name);
  }
  const fs::path configuration = fs::canonical(root.root()) / "dosbox.conf";
  run_dosbox(configuration, drive,
             {"dir /b /ad C:\\PROBE > C:\\FOLDERS.TXT", "dir /b C:\\PROBE > C:\\ALL.TXT"});
  if (HasFatalFailure()) return;
  const std::vector<std::string> folders = dos_lines(drive / "FOLDERS.TXT");
  const std::vector<std::string> all = dos_lines(drive / "ALL.TXT");
  ASSERT_EQ(all.size(), 20u);
  auto written_through = [&](const std::string& name) {  // a file, or one in a folder
    const bool folder = std::find(folders.begin(), folders.end(), name) != folders.end();
    return "C:\\PROBE\\" + name + (folder ? "\\WHO.TXT" : "");
  };
  std::vector<std::string> writes;
  for (const std::string& name : all)
    writes.push_back("echo " + name + " > " + written_through(name));
  run_dosbox(configuration, drive, writes);
  if (HasFatalFailure()) return;

  PlatformFileSystem files;
  DriveMap drives;
  drives.add({'C', drive.string(), DriveSource::command_line, "", false});
  for (const std::string& name : all) {
    const std::string dos_path = written_through(name);
    const DosPathLookup lookup = resolve_dos_path(files, dos_path, drives);
    ASSERT_FALSE(lookup.problem) << dos_path << ": " << lookup.problem->text();
    EXPECT_EQ(dos_lines(lookup.found.path), std::vector<std::string>{name}) << dos_path;
  }
  // Fourteen long names of one prefix: five of them past ~9.
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const std::string& name) { return name.starts_with("LONGF~1"); }),
            5);
}

}  // namespace
}  // namespace tallix::test
