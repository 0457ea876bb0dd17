// What the program writes to its terminal, per key, against the cells that the key changed on
// the screen: the whole program with the real ncurses backend on a pseudo-terminal of 80x25,
// keys written into the master side as a terminal sends them, everything that comes back read
// and counted. The budget is 2 bytes per changed cell and 10 per key (cursor moves, colours).
//
// Counters per terminal type: bytes, changed cells and keys of the page changes, of the editor
// steps and of the whole session after the first paint, each with its bytes against its budget
// (budget_used below 1 is within it). Every step is also listed on standard error.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/program.hpp"
#include "support/bbs_directory.hpp"
#include "sys/clock.hpp"
#include "sys/file_system.hpp"
#include "tty/ncurses_terminal.hpp"

namespace tallix::test {
namespace {

enum class Kind { page, prompt, editor, quit };
const char* const kind_names[] = {"page", "prompt", "editor", "quit"};

struct Stroke {
  std::string bytes;  // one key as the terminal sends it
  Kind kind;
};

// From the oldest day: pages forwards and back, a delete and an insert, an edit of every field
// with typing, and the end.
std::vector<Stroke> session() {
  std::vector<Stroke> strokes;
  auto add = [&](const std::string& keys, Kind kind) {
    for (char c : keys) strokes.push_back({std::string(1, c), kind});
  };
  add("\r", Kind::prompt);  // start at the oldest day
  add("\r\r\r\rpp\r", Kind::page);
  add("d12\r", Kind::prompt);
  add("i3\r", Kind::prompt);
  add("e5\r", Kind::prompt);
  add("12/31/99\r700\r60000\r\r+1\r42\r402\r 7\r000024910\r-5\r$1F\r99999\r", Kind::editor);
  add("\r\rp", Kind::page);
  add("qy", Kind::quit);
  return strokes;
}

class PseudoTerminal {
 public:
  PseudoTerminal(int columns, int rows) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    slave_path_ = ptsname(master_);
    const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0,
                       0};
    ioctl(master_, TIOCSWINSZ, &size);
    // Held open for the marks, and so that the master never reads the end of the terminal.
    marker_ = open(slave_path_.c_str(), O_WRONLY | O_NOCTTY);
  }
  ~PseudoTerminal() {
    close(marker_);
    close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master() const { return master_; }
  int marker() const { return marker_; }
  const std::string& slave_path() const { return slave_path_; }

 private:
  int master_ = -1;
  int marker_ = -1;
  std::string slave_path_;
};

// Reads everything the terminal receives. A mark, written into the slave side after the
// program's own output, cuts the stream: what came before it belongs to the step just done.
class OutputMeter {
 public:
  explicit OutputMeter(const PseudoTerminal& terminal)
      : terminal_(terminal), reader_([this] { read_all(); }) {}
  ~OutputMeter() {
    stop_ = true;
    reader_.join();
  }

  std::size_t bytes_to_mark() {
    constexpr char mark[] = "\xFE\xFF";  // never in UTF-8, nor in a control sequence
    if (write(terminal_.marker(), mark, 2) != 2) throw std::runtime_error("mark not written");
    std::unique_lock lock(mutex_);
    std::size_t at;
    arrived_.wait(lock, [&] { return (at = received_.find(mark)) != std::string::npos; });
    received_.erase(0, at + 2);
    return at;
  }

 private:
  void read_all() {
    char buffer[4096];
    while (!stop_) {
      pollfd ready{terminal_.master(), POLLIN, 0};
      if (poll(&ready, 1, 20) <= 0) continue;
      const ssize_t n = read(terminal_.master(), buffer, sizeof buffer);
      if (n <= 0) continue;
      std::lock_guard lock(mutex_);
      received_.append(buffer, static_cast<std::size_t>(n));
      arrived_.notify_all();
    }
  }

  const PseudoTerminal& terminal_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string received_;
  std::atomic<bool> stop_ = false;
  std::thread reader_;
};

// What the bench learns of the program: the screen each time it waits for a key, the last
// screen shown, and its end.
class Watch {
 public:
  void waiting(const Screen& screen) {
    std::lock_guard lock(mutex_);
    waiting_.push_back(screen);
    changed_.notify_all();
  }
  void shown(const Screen& screen) {
    std::lock_guard lock(mutex_);
    last_ = screen;
  }
  void ended() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }
  // The screen when the program waits for key number `key` (from 0), or the last one shown
  // when it has ended before.
  Screen screen_at_key(std::size_t key) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ended_ || waiting_.size() > key; });
    return waiting_.size() > key ? waiting_[key] : last_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Screen> waiting_;
  Screen last_;
  bool ended_ = false;
};

class WatchedTerminal final : public Terminal {
 public:
  WatchedTerminal(Terminal& terminal, Watch& watch) : terminal_(terminal), watch_(watch) {}

  void present(const Screen& screen) override {
    terminal_.present(screen);
    watch_.shown(screen);
  }
  // Everything for this screen is written before the bench hears of the wait.
  std::optional<Key> wait_key(const Screen& screen) override {
    present(screen);
    watch_.waiting(screen);
    return terminal_.wait_key(screen);
  }
  bool take_break() override { return terminal_.take_break(); }
  void discard_keys() override { terminal_.discard_keys(); }
  void wait_ms(int milliseconds) override { terminal_.wait_ms(milliseconds); }
  TerminalSize size() const override { return terminal_.size(); }
  void bell() override { terminal_.bell(); }

 private:
  Terminal& terminal_;
  Watch& watch_;
};

int changed_cells(const Screen& before, const Screen& after) {
  int changed = 0;
  for (int row = 1; row <= Screen::rows; ++row)
    for (int column = 1; column <= Screen::columns; ++column)
      changed += before.cell(column, row) == after.cell(column, row) ? 0 : 1;
  return changed;
}

struct Tally {
  std::size_t bytes = 0, cells = 0, keys = 0;
  void add(std::size_t more_bytes, int more_cells, std::size_t more_keys) {
    bytes += more_bytes;
    cells += static_cast<std::size_t>(more_cells);
    keys += more_keys;
  }
  double budget() const {
    return 2.0 * static_cast<double>(cells) + 10.0 * static_cast<double>(keys);
  }
};

struct Figures {
  Tally first_paint;
  Tally by_kind[4];
  Tally session;  // every key after the first paint
};

std::string shown_key(const std::string& bytes) {
  if (bytes == "\r") return "Enter";
  return bytes;
}

// One whole run on a fresh BBS directory under TERM=`term`.
Figures run_session(const std::string& term, bool list_steps) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(100));
  setenv("TERM", term.c_str(), 1);
  PseudoTerminal pty(Screen::columns, Screen::rows);
  OutputMeter meter(pty);
  Watch watch;
  std::thread program([&] {
    {
      NcursesTerminal terminal(pty.slave_path());
      WatchedTerminal watched(terminal, watch);
      PlatformFileSystem files;
      SystemClock clock;
      run_tallix(watched, files, clock, [](std::string_view) {});
    }  // the terminal restored, its last bytes written
    watch.ended();
  });

  Figures figures;
  Screen before = watch.screen_at_key(0);
  figures.first_paint.add(meter.bytes_to_mark(), Screen::columns * Screen::rows, 0);
  if (list_steps)
    std::fprintf(stderr, "%s: first paint %zu bytes for the whole screen\n", term.c_str(),
                 figures.first_paint.bytes);
  const std::vector<Stroke> strokes = session();
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const Stroke& stroke = strokes[i];
    if (write(pty.master(), stroke.bytes.data(), stroke.bytes.size()) < 0)
      throw std::runtime_error("key not written");
    if (i + 1 == strokes.size()) program.join();  // the end writes its last bytes
    const Screen after = watch.screen_at_key(i + 1);
    const std::size_t bytes = meter.bytes_to_mark();
    const int cells = changed_cells(before, after);
    figures.by_kind[static_cast<int>(stroke.kind)].add(bytes, cells, 1);
    figures.session.add(bytes, cells, 1);
    if (list_steps)
      std::fprintf(stderr, "%s: %2zu %-6s %-5s %4d cells %5zu bytes (budget %4d)\n", term.c_str(),
                   i + 1, kind_names[static_cast<int>(stroke.kind)],
                   shown_key(stroke.bytes).c_str(), cells, bytes, 2 * cells + 10);
    before = after;
  }
  return figures;
}

void report(benchmark::State& state, const std::string& prefix, const Tally& tally) {
  state.counters[prefix + "bytes"] = static_cast<double>(tally.bytes);
  state.counters[prefix + "cells"] = static_cast<double>(tally.cells);
  state.counters[prefix + "keys"] = static_cast<double>(tally.keys);
  state.counters[prefix + "budget_used"] = static_cast<double>(tally.bytes) / tally.budget();
}

void BM_TerminalBytes(benchmark::State& state, const std::string& term) {
  Figures figures;
  bool first = true;
  for (auto _ : state) {
    figures = run_session(term, first);
    first = false;
  }
  report(state, "page_", figures.by_kind[static_cast<int>(Kind::page)]);
  report(state, "editor_", figures.by_kind[static_cast<int>(Kind::editor)]);
  report(state, "session_", figures.session);
  state.counters["first_paint_bytes"] = static_cast<double>(figures.first_paint.bytes);
}

// One session each: the figures are bytes, not time; the time is a session's, its pauses
// after command keys included.
BENCHMARK_CAPTURE(BM_TerminalBytes, xterm_256color, std::string("xterm-256color"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TerminalBytes, tmux_256color, std::string("tmux-256color"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TerminalBytes, linux_console, std::string("linux"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallix::test

BENCHMARK_MAIN();
