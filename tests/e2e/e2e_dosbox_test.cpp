// A BBS folder as it lives under DOSBox: a host folder with a long name, mounted as C:, where
// DOSBox itself writes the BBS's files through the short name it gives that folder. TALLIX on
// the host follows the data path C:\MYBBSF~1\DATA\ through the same configuration, deletes a
// day and quits with Y in tmux, and DOSBox then reads back TALLIX's bytes through its own names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data/config_record.hpp"
#include "data/history_totals.hpp"
#include "e2e/tmux_session.hpp"
#include "support/bbs_directory.hpp"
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
  const std::string shell =
      "cd " + shell_quote(home) + " && HOME=" + shell_quote(home) +
      " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 dosbox -conf " +
      shell_quote(configuration.string()) + " -noconsole >dosbox.out 2>&1";
  ASSERT_EQ(std::system(shell.c_str()), 0) << shell;
}

bool row_begins(const TmuxSession& tmux, int row, const std::string& text) {
  const bool shown = tmux.wait_for([&](const TmuxSession::Rows& rows) {
    return static_cast<int>(rows.size()) >= row && rows[row - 1].starts_with(text);
  });
  if (!shown)
    for (const std::string& line : tmux.rows()) std::cerr << "| " << line << "\n";
  return shown;
}

TEST(UnderDosbox, TallixEditsTheHistoryDosboxWroteThroughItsShortName) {
  require_program("dosbox");
  require_program("tmux");
  if (IsSkipped() || HasFatalFailure()) return;
  BbsDirectory root;
  const fs::path drive = fs::canonical(root.root()) / "c";
  fs::create_directories(drive / "My BBS Files" / "Data");
  fs::create_directories(drive / "SEED");
  const std::vector<DayRecord> days = sample_days(20);
  ConfigRecord config;
  config.store_data_path("C:\\MYBBSF~1\\DATA\\");
  BbsDirectory::write_file(drive / "SEED" / "HIST.DAT", encode_days(days));
  BbsDirectory::write_file(drive / "SEED" / "RENEG.DAT",
                           {config.bytes.begin(), config.bytes.end()});
  const fs::path configuration = fs::canonical(root.root()) / "dosbox.conf";
  run_dosbox(configuration, drive,
             {"copy C:\\SEED\\HIST.DAT C:\\MYBBSF~1\\DATA\\HISTORY.DAT",
              "copy C:\\SEED\\RENEG.DAT C:\\MYBBSF~1\\RENEGADE.DAT"});
  if (HasFatalFailure()) return;
  ASSERT_EQ(BbsDirectory::read_file(drive / "My BBS Files" / "Data" / "HISTORY.DAT"),
            encode_days(days));

  // The configuration's other lines, copies among them, are only read past.
  TmuxSession tmux(80, 25);
  const fs::path bbs = drive / "My BBS Files";
  tmux.run("cd " + shell_quote(bbs.string()) + " && env TERM=tmux-256color LC_ALL=C.UTF-8 " +
           shell_quote(TALLIX_BINARY) + " --dosbox-conf " + shell_quote(configuration.string()) +
           "; echo $? > " + shell_quote((root.root() / "status").string()) + "; exec sleep 3600");
  ASSERT_TRUE(row_begins(tmux, 11, "Start editing from how many days back <Enter>=19 :"));
  EXPECT_EQ(tmux.rows().at(1),
            "C: is " + drive.string() + " (from " + configuration.string() + ")");
  tmux.send_bytes("\r");
  ASSERT_TRUE(row_begins(tmux, 24, "<Enter>=Next Page, (D)elete"));
  tmux.send_bytes("d");
  ASSERT_TRUE(row_begins(tmux, 24, "Which \"Days Back\" Number to "));
  tmux.send_bytes("0\r");
  ASSERT_TRUE(row_begins(tmux, 24, "<Enter>=Next Page, (D)elete"));
  tmux.send_bytes("q");
  ASSERT_TRUE(row_begins(tmux, 24, "Update RENEGADE.DAT to reflect "));
  tmux.send_bytes("y");
  EXPECT_EQ(wait_for_line_in_file((root.root() / "status").string()), "0");

  const std::vector<DayRecord> kept(days.begin(), days.end() - 1);
  HistoryTotals totals;
  for (const DayRecord& day : kept) totals.add(day);
  config.store_totals(*totals.totals());
  fs::create_directories(drive / "OUT");
  run_dosbox(configuration, drive,
             {"copy C:\\MYBBSF~1\\DATA\\HISTORY.DAT C:\\OUT\\HISTORY.DAT",
              "copy C:\\MYBBSF~1\\RENEGADE.DAT C:\\OUT\\RENEGADE.DAT"});
  if (HasFatalFailure()) return;
  EXPECT_EQ(BbsDirectory::read_file(drive / "OUT" / "HISTORY.DAT"), encode_days(kept));
  EXPECT_EQ(BbsDirectory::read_file(drive / "OUT" / "RENEGADE.DAT"),
            Bytes(config.bytes.begin(), config.bytes.end()));
}

}  // namespace
}  // namespace tallix::test
