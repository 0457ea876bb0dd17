// The chart and the report (as text and as a page) of a 32767-day HISTORY.DAT, read from the
// file, against a floor: a plain C loop that reads the same records and formats the chart's
// fields (the date, the active minutes and the callers) with snprintf. Output goes to /dev/null
// in every case.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "cli/history_reader.hpp"
#include "render/chart.hpp"
#include "render/report.hpp"
#include "support/bbs_directory.hpp"
#include "sys/file_system.hpp"

namespace tallix::test {
namespace {

constexpr int full_history = 32767;

// Consecutive days from 01/01/80, the most a history holds, so every check of the dates passes.
struct Fixture {
  Fixture() {
    bbs = std::make_unique<BbsDirectory>();
    bbs->with_config().with_history(consecutive_days(full_history));
  }
  std::string history() const { return bbs->history_path().string(); }
  std::unique_ptr<BbsDirectory> bbs;
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

template <typename Render>
void BM_Render(benchmark::State& state, Render render) {
  PlatformFileSystem files;
  HistoryReader days(files, fixture().history());
  for (auto _ : state) {
    std::ofstream out("/dev/null");
    render(out, days);
  }
}

void BM_ChartFloor(benchmark::State& state) {
  const std::string path = fixture().history();
  for (auto _ : state) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::FILE* out = std::fopen("/dev/null", "w");
    unsigned char record[DayRecord::size];
    char line[64];
    while (std::fread(record, sizeof record, 1, in) == 1) {
      const int length = record[0] > 8 ? 8 : record[0];
      std::snprintf(line, sizeof line, "%.*s,%u,%u\n", length, reinterpret_cast<char*>(record + 1),
                    static_cast<unsigned>(record[19] | record[20] << 8),
                    static_cast<unsigned>(record[21] | record[22] << 8));
      std::fputs(line, out);
    }
    std::fclose(out);
    std::fclose(in);
  }
}

BENCHMARK_CAPTURE(BM_Render, chart, [](std::ostream& out, DaySource& days) {
  write_chart(out, days, {});
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render, chart_by_day, [](std::ostream& out, DaySource& days) {
  write_chart(out, days, {PeriodKind::day});
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render, report, [](std::ostream& out, DaySource& days) {
  write_report(out, days, {});
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render, report_page, [](std::ostream& out, DaySource& days) {
  write_report_page(out, days, {}, {"HISTORY.DAT", 0, "tallix"});
})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallix::test

BENCHMARK_MAIN();
