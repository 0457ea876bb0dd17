// D and I of the day 9999 days back (9999 newer days move), the totals of Q and a start at a
// date, on a 32767-day history, each through the whole program, against a floor of
// bare pread/pwrite doing the same record moves on the same file; and a durable floor that adds
// what the program does to make each command durable: the intent record beside the history
// (written, synced, its directory synced, removed), the sync of the history, the totals'
// write and sync. Where the files lie is TMPDIR's: a disk, or a tmpfs such as /dev/shm.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"

namespace tallix::test {
namespace {

constexpr int full_history = 32767;
constexpr int furthest_back = 9999;
constexpr std::size_t record = DayRecord::size;

// One BBS directory for the whole run, its history restored before every iteration.
struct Fixture {
  Fixture() {
    bbs = std::make_unique<BbsDirectory>();
    bbs->with_config().with_history(sample_days(full_history));
    pristine = bbs->history_bytes();
  }
  void restore(std::size_t days) const {
    BbsDirectory::write_file(
        bbs->history_path(),
        {pristine.begin(), pristine.begin() + static_cast<std::ptrdiff_t>(days * record)});
  }
  std::unique_ptr<BbsDirectory> bbs;
  std::vector<std::uint8_t> pristine;
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

int open_history() {
  return ::open(fixture().bbs->history_path().c_str(), O_RDWR);
}

void check(bool ok, benchmark::State& state) {
  if (!ok) state.SkipWithError("unexpected result");
}

void sync_directory(const std::filesystem::path& directory, benchmark::State& state) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  check(fd >= 0 && fsync(fd) == 0, state);
  close(fd);
}

// The intent record of a command on records `first` to the end: made durable before the moves.
void make_intent(int history, off_t first, off_t count, benchmark::State& state) {
  constexpr std::size_t header = 28;
  std::vector<std::uint8_t> intent(header + static_cast<std::size_t>(count - first) * record);
  const auto tail = static_cast<ssize_t>(intent.size() - header);
  check(pread(history, intent.data() + header, tail, first * record) == tail, state);
  const std::filesystem::path path = fixture().bbs->history_path().parent_path() / "HISTORY.JNL";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666);
  check(pwrite(fd, intent.data(), intent.size(), 0) == static_cast<ssize_t>(intent.size()), state);
  check(fsync(fd) == 0, state);
  close(fd);
  sync_directory(path.parent_path(), state);
}

// After the moves: the history synced, then the intent removed for good.
void end_intent(int history, benchmark::State& state) {
  check(fsync(history) == 0, state);
  const std::filesystem::path path = fixture().bbs->history_path().parent_path() / "HISTORY.JNL";
  check(::unlink(path.c_str()) == 0, state);
  sync_directory(path.parent_path(), state);
}

void BM_DeleteOldest(benchmark::State& state) {
  const KeyScript keys =
      KeyScript().line("0").key('d').line(std::to_string(furthest_back)).text("qn");
  for (auto _ : state) {
    state.PauseTiming();
    fixture().restore(full_history);
    state.ResumeTiming();
    check(run_editor(keys).status == 0, state);
  }
}

void delete_floor(benchmark::State& state, bool durable) {
  std::uint8_t buffer[record];
  for (auto _ : state) {
    state.PauseTiming();
    fixture().restore(full_history);
    state.ResumeTiming();
    const int fd = open_history();
    if (durable) make_intent(fd, full_history - 1 - furthest_back, full_history, state);
    for (off_t i = full_history - furthest_back; i < full_history; ++i) {
      check(pread(fd, buffer, record, i * record) == record, state);
      check(pwrite(fd, buffer, record, (i - 1) * record) == record, state);
    }
    check(ftruncate(fd, (full_history - 1) * static_cast<off_t>(record)) == 0, state);
    if (durable) end_intent(fd, state);
    close(fd);
  }
}

void BM_DeleteOldestFloor(benchmark::State& state) {
  delete_floor(state, false);
}

void BM_DeleteOldestFloorDurable(benchmark::State& state) {
  delete_floor(state, true);
}

void BM_InsertBeforeOldest(benchmark::State& state) {
  const KeyScript keys =
      KeyScript().line("0").key('i').line(std::to_string(furthest_back)).text("qn");
  for (auto _ : state) {
    state.PauseTiming();
    fixture().restore(full_history - 1);
    state.ResumeTiming();
    check(run_editor(keys).status == 0, state);
  }
}

void insert_floor(benchmark::State& state, bool durable) {
  std::uint8_t buffer[record];
  const off_t count = full_history - 1;
  for (auto _ : state) {
    state.PauseTiming();
    fixture().restore(full_history - 1);
    state.ResumeTiming();
    const int fd = open_history();
    const off_t chosen = count - 1 - furthest_back;
    if (durable) make_intent(fd, chosen, count, state);
    for (off_t i = count - 1; i >= chosen; --i) {
      check(pread(fd, buffer, record, i * record) == record, state);
      check(pwrite(fd, buffer, record, (i + 1) * record) == record, state);
    }
    check(pwrite(fd, buffer, record, chosen * record) == record, state);
    if (durable) end_intent(fd, state);
    close(fd);
  }
}

void BM_InsertBeforeOldestFloor(benchmark::State& state) {
  insert_floor(state, false);
}

void BM_InsertBeforeOldestFloorDurable(benchmark::State& state) {
  insert_floor(state, true);
}

void BM_QuitTotals(benchmark::State& state) {
  fixture().restore(full_history);
  const KeyScript keys = KeyScript().line("0").text("qy");
  for (auto _ : state) check(run_editor(keys).status == 0, state);
}

// A date at the start prompt reads every stored date once, as Q with Y reads every day: against
// the same floor. No sample day falls on a 31st, so the reads run to the newest day, as for a
// date that one day has, and the first page is the oldest.
void BM_StartAtADate(benchmark::State& state) {
  fixture().restore(full_history);
  const KeyScript keys = KeyScript().line("1/31/1990").text("qn");
  for (auto _ : state) check(run_editor(keys).status == 0, state);
}

void quit_floor(benchmark::State& state, bool durable) {
  fixture().restore(full_history);
  std::uint8_t buffer[record];
  const std::vector<std::uint8_t> config = fixture().bbs->config_bytes();
  for (auto _ : state) {
    const int fd = open_history();
    std::int64_t sum = 0;
    for (off_t i = 0; i < full_history; ++i) {
      check(pread(fd, buffer, record, i * record) == record, state);
      sum += buffer[21] | buffer[22] << 8;
    }
    benchmark::DoNotOptimize(sum);
    if (durable) {
      const int totals = ::open(fixture().bbs->config_path().c_str(), O_RDWR);
      check(pwrite(totals, config.data(), config.size(), 0) == static_cast<ssize_t>(config.size()),
            state);
      check(fsync(totals) == 0, state);
      close(totals);
    }
    close(fd);
  }
}

void BM_QuitTotalsFloor(benchmark::State& state) {
  quit_floor(state, false);
}

void BM_QuitTotalsFloorDurable(benchmark::State& state) {
  quit_floor(state, true);
}

BENCHMARK(BM_DeleteOldest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteOldestFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteOldestFloorDurable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertBeforeOldest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertBeforeOldestFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertBeforeOldestFloorDurable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuitTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuitTotalsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuitTotalsFloorDurable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartAtADate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallix::test

BENCHMARK_MAIN();
