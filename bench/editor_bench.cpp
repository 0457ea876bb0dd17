// D and I of the oldest day the four-character days-back entry can name (9999 days back) and
// the totals of Q, on a 32767-day history, each through the whole program, against a floor of
// bare pread/pwrite doing the same record moves on the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "support/bbs_directory.hpp"
#include "support/run_program.hpp"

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

void BM_DeleteOldest(benchmark::State& state) {
  const KeyScript keys =
      KeyScript().line("0").key('d').line(std::to_string(furthest_back)).text("qn");
  for (auto _ : state) {
    state.PauseTiming();
    fixture().restore(full_history);
    state.ResumeTiming();
    check(run_program(keys).status == 0, state);
  }
}

void BM_DeleteOldestFloor(benchmark::State& state) {
  std::uint8_t buffer[record];
  for (auto _ : state) {
    state.PauseTiming();
    fixture().restore(full_history);
    state.ResumeTiming();
    const int fd = open_history();
    for (off_t i = full_history - furthest_back; i < full_history; ++i) {
      check(pread(fd, buffer, record, i * record) == record, state);
      check(pwrite(fd, buffer, record, (i - 1) * record) == record, state);
    }
    check(ftruncate(fd, (full_history - 1) * static_cast<off_t>(record)) == 0, state);
    close(fd);
  }
}

void BM_InsertBeforeOldest(benchmark::State& state) {
  const KeyScript keys =
      KeyScript().line("0").key('i').line(std::to_string(furthest_back)).text("qn");
  for (auto _ : state) {
    state.PauseTiming();
    fixture().restore(full_history - 1);
    state.ResumeTiming();
    check(run_program(keys).status == 0, state);
  }
}

void BM_InsertBeforeOldestFloor(benchmark::State& state) {
  std::uint8_t buffer[record];
  const off_t count = full_history - 1;
  for (auto _ : state) {
    state.PauseTiming();
    fixture().restore(full_history - 1);
    state.ResumeTiming();
    const int fd = open_history();
    const off_t chosen = count - 1 - furthest_back;
    for (off_t i = count - 1; i >= chosen; --i) {
      check(pread(fd, buffer, record, i * record) == record, state);
      check(pwrite(fd, buffer, record, (i + 1) * record) == record, state);
    }
    check(pwrite(fd, buffer, record, chosen * record) == record, state);
    close(fd);
  }
}

void BM_QuitTotals(benchmark::State& state) {
  fixture().restore(full_history);
  const KeyScript keys = KeyScript().line("0").text("qy");
  for (auto _ : state) check(run_program(keys).status == 0, state);
}

void BM_QuitTotalsFloor(benchmark::State& state) {
  fixture().restore(full_history);
  std::uint8_t buffer[record];
  for (auto _ : state) {
    const int fd = open_history();
    std::int64_t sum = 0;
    for (off_t i = 0; i < full_history; ++i) {
      check(pread(fd, buffer, record, i * record) == record, state);
      sum += buffer[21] | buffer[22] << 8;
    }
    benchmark::DoNotOptimize(sum);
    close(fd);
  }
}

BENCHMARK(BM_DeleteOldest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteOldestFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertBeforeOldest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertBeforeOldestFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuitTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuitTotalsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallix::test

BENCHMARK_MAIN();
