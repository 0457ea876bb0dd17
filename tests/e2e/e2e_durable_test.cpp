// The built program from outside: killed with SIGKILL at chosen points of a long D or I, then
// started afresh, the history stands as before the command or as after it, every time; and two
// runs on one history, the second refused while the first goes on. The first run's end is held
// against the same keys played in-process; beside it, the second run's status, screen and log
// entry are held to their texts, and the files to their bytes before it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "e2e/e2e_fixture.hpp"
#include "e2e/waiting.hpp"
#include "support/editor_run.hpp"
#include "support/required_tool.hpp"

namespace tallix::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int full_history = 32767;
constexpr int furthest_back = 9999;
constexpr int kills = 15;
constexpr std::size_t record = DayRecord::size;
const std::string command_line = "<Enter>=Next Page, (D)elete, (E)dit, (I)nsert, (P)revious Page,";

using Clock = std::chrono::steady_clock;

// One name in one folder, watched with inotify: the test learns that the name was made or
// removed as it happens, and may sleep until it is.
class NameWatch {
 public:
  NameWatch(const std::filesystem::path& folder, std::string name)
      : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)), name_(std::move(name)) {
    if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_DELETE) < 0)
      throw std::runtime_error("inotify failed on " + folder.string());
  }
  ~NameWatch() { close(fd_); }
  NameWatch(const NameWatch&) = delete;
  NameWatch& operator=(const NameWatch&) = delete;

  bool made() const { return made_; }
  bool removed() const { return removed_; }

  // Takes the events that have come; given a deadline, first waits for one until then.
  void update(Clock::time_point deadline = {}) {
    pollfd ready{fd_, POLLIN, 0};
    if (poll(&ready, 1, left_until(deadline)) <= 0) return;
    char buffer[4096];
    for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
        inotify_event event;
        std::memcpy(&event, buffer + at, sizeof event);
        const char* name = buffer + at + sizeof event;  // NUL-padded to event.len
        if (event.len > 0 && name_ == name) {
          if ((event.mask & IN_CREATE) != 0) made_ = true;
          if ((event.mask & IN_DELETE) != 0) removed_ = true;
        }
        at += static_cast<ssize_t>(sizeof event + event.len);
      }
    }
  }

 private:
  int fd_;
  std::string name_;
  bool made_ = false;
  bool removed_ = false;
};

// The write calls the process has made, as /proc counts them: each move of a record is one.
long writes_of(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long value = -1;
  while (io >> key >> value)
    if (key == "syscw:") return value;
  return -1;
}

struct KillCase {
  const char* name;
  char command;
  int days;
  const char* finished;  // the word of the notice at the next start
};

class KillDuringMoves : public testing::TestWithParam<KillCase> {
 protected:
  void SetUp() override { require_program("tmux"); }
};

// Each kill aims at a point of the moves, counted in the program's own writes: the test watches
// the count and kills as soon as it has reached the point, the first kill as soon as the intent
// appears, the others spread over the records the command moves. The program runs at the lowest
// priority, so that on a busy processor the test, not the program, goes on. A kill that lands
// after the moves (the test was held up meanwhile) is held to the same checks and counts apart,
// and the same point is aimed at again, until every point has had its kill within the moves.
TEST_P(KillDuringMoves, AFreshStartFindsTheHistoryBeforeOrAfter) {
  const KillCase& c = GetParam();
  const Bytes before = encode_days(sample_days(c.days));
  const std::size_t k = static_cast<std::size_t>(c.days - 1 - furthest_back);
  Bytes after = before;
  if (c.command == 'd') {
    after.erase(after.begin() + static_cast<std::ptrdiff_t>(k * record),
                after.begin() + static_cast<std::ptrdiff_t>((k + 1) * record));
  } else {
    const DayRecord::Bytes empty = encode(empty_day());
    after.insert(after.begin() + static_cast<std::ptrdiff_t>(k * record), empty.begin(),
                 empty.end());
  }
  const long moves = static_cast<long>(c.days) - static_cast<long>(k);  // records written
  const std::string notice = std::string("HISTORY.DAT: finished an interrupted ") + c.finished;
  int within = 0, past = 0, at_before = 0, at_after = 0, between = 0, told = 0;
  auto counts = [&] {
    return std::to_string(within + past) + " kills, " + std::to_string(within) +
           " within the moves and " + std::to_string(past) +
           " after them: " + std::to_string(at_before) + " left the history before, " +
           std::to_string(at_after) + " after, " + std::to_string(between) + " between; " +
           std::to_string(told) + " told at the next start";
  };
  while (within < kills) {
    ASSERT_LT(within + past, 3 * kills) << "too many kills came after the moves: " << counts();
    const long aim = within * moves / kills;
    SCOPED_TRACE("a kill after " + std::to_string(aim) + " of about " + std::to_string(moves) +
                 " writes");
    BbsDirectory bbs;
    bbs.with_config().with_history_bytes(before);
    NameWatch intent(bbs.root() / "DATA", "HISTORY.JNL");
    TmuxSession tmux(80, 25);
    tmux.run("cd " + shell_quote(bbs.root().string()) + " && echo $$ > pid && exec nice -n 19 " +
             "env TERM=tmux-256color LC_ALL=C.UTF-8 " + shell_quote(TALLIX_BINARY));
    ASSERT_TRUE(tmux.row_begins(11, "Start editing from how many days back"));
    const pid_t pid = std::stoi(wait_for_line_in_file((bbs.root() / "pid").string()));
    tmux.send_bytes("0\r");
    ASSERT_TRUE(tmux.row_begins(24, command_line));
    tmux.send_bytes(std::string(1, c.command));
    ASSERT_TRUE(tmux.row_begins(24, "Which \"Days Back\" Number to "));
    const std::string entry = std::to_string(furthest_back);
    tmux.send_bytes(entry);
    ASSERT_TRUE(tmux.wait_for([&](const TmuxSession::Rows& rows) {
      return rows.size() >= 24 && rows[23].ends_with(entry);
    }));
    const long writes_before = writes_of(pid);  // it waits for the Enter and writes nothing
    ASSERT_GE(writes_before, 0) << "/proc/" << pid << "/io cannot be read";

    tmux.send_bytes("\r");
    const auto deadline = Clock::now() + patience;
    intent.update(deadline);
    ASSERT_TRUE(intent.made()) << "no HISTORY.JNL was made";
    while (!intent.removed() && writes_of(pid) - writes_before < aim) {
      ASSERT_LT(Clock::now(), deadline) << "the moves never got there";
      intent.update();
    }
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    ASSERT_TRUE(ended_by(pid, deadline)) << "the killed program did not end";
    const bool intent_stood = std::filesystem::exists(bbs.root() / "DATA" / "HISTORY.JNL");
    intent_stood ? ++within : ++past;

    const Bytes left = bbs.history_bytes();
    if (left == before) {
      ++at_before;
    } else if (left == after) {
      ++at_after;
    } else {
      ++between;
    }
    const RunResult fresh = run_editor(KeyScript().enter().text("qn"));
    EXPECT_EQ(fresh.status, 0);
    const Bytes recovered = bbs.history_bytes();
    EXPECT_FALSE(std::filesystem::exists(bbs.root() / "DATA" / "HISTORY.JNL"));
    // A start that finishes the command says so, and only then does the history change.
    const std::string row = fresh.row_before_key(0, 2);
    if (row.starts_with("HISTORY.DAT: finished")) {
      ++told;
      EXPECT_EQ(row, notice);
      EXPECT_TRUE(recovered == after) << "finished, but not as after the command";
    } else {
      EXPECT_TRUE(recovered == left) << "the history changed without the notice";
      EXPECT_TRUE(left == before || left == after) << "a day doubled or lost, and no notice";
    }
  }
  EXPECT_GT(between, 0) << "no kill left the moves half done: " << counts();
  std::printf("[ summary  ] %s\n", counts().c_str());
}

INSTANTIATE_TEST_SUITE_P(Commands, KillDuringMoves,
                         testing::Values(KillCase{"D", 'd', full_history, "DELETE"},
                                         KillCase{"I", 'i', full_history - 1, "INSERT"}),
                         [](const testing::TestParamInfo<KillCase>& c) {
                           return std::string(c.param.name);
                         });

// The second run is refused at start-up as a DOS open was refused for sharing: error 32 on its
// screen and in its ERRORS.LOG, nothing written to the files; the first run's D and Q with Y
// come out as they do alone.
class TwoEditors : public EndToEnd {};

TEST_F(TwoEditors, TheSecondIsRefusedWith32AndTheFirstGoesOnUnharmed) {
  const std::vector<DayRecord> days = sample_days(30);
  const Oracle alone = oracle(days, {typed("\r"), typed("d5\r"), typed("qy")});
  bbs_.with_config().with_history(days);
  const Bytes history = bbs_.history_bytes(), config = bbs_.config_bytes();
  start();
  ASSERT_TRUE(row_shows(11, "Start editing from how many days back <Enter>=29 :"));
  tmux_->send_bytes("\r");
  ASSERT_TRUE(tmux_->row_begins(24, command_line));

  // The same directory, and another BBS directory whose data path names the first one's
  // through a link, in other letters.
  const std::filesystem::path first = bbs_.root();
  BbsDirectory other("hist\\");
  other.with_config();
  std::filesystem::create_directory_symlink(first / "DATA", other.root() / "HIST");
  for (const std::filesystem::path& where : {first, other.root()}) {
    SCOPED_TRACE(where.string());
    std::filesystem::remove(where / "ERRORS.LOG");
    const Bytes own_config = BbsDirectory::read_file(where / "RENEGADE.DAT");
    TmuxSession second(80, 25);
    second.run("cd " + shell_quote(where.string()) + " && TERM=tmux-256color LC_ALL=C.UTF-8 " +
               shell_quote(TALLIX_BINARY) + "; echo $? > second.status; exec sleep 3600");
    EXPECT_EQ(wait_for_line_in_file((where / "second.status").string()), "32");
    EXPECT_TRUE(second.wait_for([](const TmuxSession::Rows& rows) {
      return std::find(rows.begin(), rows.end(), "DOS ERROR :32") != rows.end();
    }));
    std::ifstream log(where / "ERRORS.LOG", std::ios::binary);
    const std::string entry((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(
        entry.find("\r\nRun-Time ERROR 32 Has Occurred\r\nDOS ERROR :32\r\nAddress of error:"),
        std::string::npos)
        << entry;
    EXPECT_EQ(bbs_.history_bytes(), history);
    EXPECT_EQ(BbsDirectory::read_file(where / "RENEGADE.DAT"), own_config);
  }
  EXPECT_EQ(bbs_.config_bytes(), config);

  tmux_->send_bytes("d5\r");
  ASSERT_TRUE(tmux_->row_begins(24, command_line));
  tmux_->send_bytes("qy");
  EXPECT_EQ(exit_status(), "0");
  EXPECT_EQ(bbs_.history_bytes(), alone.history);
  EXPECT_EQ(bbs_.config_bytes(), alone.config);
}

}  // namespace
}  // namespace tallix::test
