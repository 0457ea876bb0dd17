// export --format csv and check on a 32767-day history, through the whole command line, against
// a floor: a plain C loop that reads the same file in chunks and formats the same fields with
// snprintf into the same sink.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>

#include "cli/command_output.hpp"
#include "cli/run_command_line.hpp"
#include "data/history_totals.hpp"
#include "stats/calendar_date.hpp"
#include "support/bbs_directory.hpp"

namespace tallix::test {
namespace {

constexpr int full_history = 32767;
constexpr std::size_t record = DayRecord::size;

// A clean history, one day after another from 1980 on, with the totals in line: check finds
// nothing, as on a well-kept BBS.
struct Fixture {
  Fixture() {
    const std::vector<DayRecord> days = consecutive_days(full_history);
    HistoryTotals totals;
    for (const DayRecord& day : days) totals.add(day);
    bbs = std::make_unique<BbsDirectory>();
    ConfigRecord config = bbs->config();
    config.store_totals(*totals.totals());
    bbs->with_config_bytes({config.bytes.begin(), config.bytes.end()}).with_history(days);
  }
  std::unique_ptr<BbsDirectory> bbs;
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

int run(const std::vector<std::string>& args) {
  fixture();
  PlatformFileSystem files;
  std::FILE* null = std::fopen("/dev/null", "w");
  DescriptorBuffer buffer(files, fileno(null));
  std::ostream out(&buffer);
  std::ostringstream err;
  const int status = run_command_line(args, files, out, err, [](const DriveMap&) { return -1; });
  out.flush();
  std::fclose(null);
  return status;
}

void BM_ExportCsv(benchmark::State& state) {
  for (auto _ : state)
    if (run({"export", "--format", "csv", "-o", "/dev/null"}) != 0)
      state.SkipWithError("export failed");
}

void BM_Check(benchmark::State& state) {
  for (auto _ : state)
    if (run({"check"}) != 0) state.SkipWithError("check found something");
}

// Reads HISTORY.DAT in chunks of 4096 records with fread and writes every field of the export
// with snprintf, the computed columns in double precision.
void BM_PlainCLoopFloor(benchmark::State& state) {
  const std::string path = fixture().bbs->history_path().string();
  std::vector<std::uint8_t> chunk(4096 * record);
  char line[256];
  for (auto _ : state) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::FILE* out = std::fopen("/dev/null", "w");
    std::fputs(
        "days_back,date,iso_date,active_minutes,callers,pct_active,new_users,"
        "minutes_per_caller,public_posts,private_posts,feedback,errors,uploads,"
        "upload_kbytes,downloads,download_kbytes\r\n",
        out);
    long index = 0;
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), record, 4096, in)) > 0) {
      for (std::size_t i = 0; i < got; ++i, ++index) {
        const std::uint8_t* r = chunk.data() + i * record;
        auto u16 = [r](std::size_t at) { return unsigned(r[at] | r[at + 1] << 8); };
        auto i32 = [r](std::size_t at) {
          return std::int32_t(std::uint32_t(r[at]) | std::uint32_t(r[at + 1]) << 8 |
                              std::uint32_t(r[at + 2]) << 16 | std::uint32_t(r[at + 3]) << 24);
        };
        const unsigned minutes = u16(19), callers = u16(21);
        const int length = r[0] > 8 ? 8 : r[0];
        int month = 0, day = 0, year = 0;
        char iso[40] = "";
        if (std::sscanf(reinterpret_cast<const char*>(r + 1), "%2d/%2d/%2d", &month, &day, &year) ==
            3)
          std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year < 80 ? 2000 + year : 1900 + year,
                        month, day);
        const int size = std::snprintf(
            line, sizeof line, "%ld,%.*s,%s,%u,%u,%.1f,%u,%.0f,%u,%u,%u,%u,%u,%d,%u,%d\r\n",
            full_history - 1 - index, length, reinterpret_cast<const char*>(r + 1), iso, minutes,
            callers, minutes / 1440.0 * 100, u16(23), callers ? double(minutes) / callers : 0.0,
            u16(25), u16(27), u16(29), u16(31), u16(33), i32(37), u16(35), i32(41));
        std::fwrite(line, 1, static_cast<std::size_t>(size), out);
      }
    }
    std::fclose(in);
    std::fclose(out);
  }
}

BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCLoopFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallix::test

BENCHMARK_MAIN();
