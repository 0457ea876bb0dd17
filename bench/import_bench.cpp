// import of a full history (32767 days) in each format, against export of the same days to a
// file: both through the whole command line, both syncing and renaming their file into place.
// Every import changes one day, so that it writes the new history and its backup; the history is
// put back between iterations, outside the time. Beside them, the CSV without its days_back
// column, whose rows are matched to the days by their dates: in order, and newest first (the
// most an alignment has to weigh; --dry-run --force, as such rows are refused otherwise). The peak
// resident memory of the real program, one process per command (through peak_memory.cpp), is
// reported beside them (peak_rss_kib).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/run_command_line.hpp"
#include "support/bbs_directory.hpp"

namespace tallix::test {
namespace {

constexpr int full_history = 32767;
const char* const formats[] = {"csv", "json", "jsonl"};

// Built by appending: GCC 12 at -O2 warns falsely (-Wrestrict) on a literal + a string.
std::string days_file(const char* format) {
  std::string name = "days.";
  name += format;
  return name;
}

int run(const std::vector<std::string>& args) {
  PlatformFileSystem files;
  std::ostringstream out, err;
  return run_command_line(args, files, out, err, [](const DriveMap&) { return -1; });
}

// The BBS and the export of its days in each format; the history then changed in its newest day,
// so that each import writes it anew.
struct Fixture {
  Fixture() : bbs(std::make_unique<BbsDirectory>()) {
    std::vector<DayRecord> days = consecutive_days(full_history);
    bbs->with_config().with_history(days);
    for (const char* format : formats) run({"export", "--format", format, "-o", days_file(format)});
    // The CSV's lines without their first cell, and the same newest first.
    std::istringstream csv(BbsDirectory::read_text("days.csv"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);)
      lines.push_back(line.substr(line.find(',') + 1));
    std::string undated, newest_first = lines[0] + '\n';
    for (const std::string& line : lines) undated += line + '\n';
    for (std::size_t i = lines.size(); i-- > 1;) newest_first += lines[i] + '\n';
    BbsDirectory::write_text("undated.csv", undated);
    BbsDirectory::write_text("newest_first.csv", newest_first);
    ++days.back().callers;
    history = encode_days(days);
    restore();
  }
  void restore() const {
    BbsDirectory::write_file(bbs->history_path(), history);
    std::filesystem::remove(bbs->root() / "DATA" / "HISTORY.001");
  }
  std::unique_ptr<BbsDirectory> bbs;
  std::vector<std::uint8_t> history;
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

void BM_Export(benchmark::State& state) {
  fixture();
  const char* format = formats[state.range(0)];
  state.SetLabel(format);
  for (auto _ : state)
    if (run({"export", "--format", format, "-o", "out"}) != 0) state.SkipWithError("export failed");
}

void BM_Import(benchmark::State& state) {
  const Fixture& files = fixture();
  const std::string name = days_file(formats[state.range(0)]);
  state.SetLabel(formats[state.range(0)]);
  for (auto _ : state) {
    if (run({"import", name}) != 0) state.SkipWithError("import failed");
    state.PauseTiming();
    files.restore();
    state.ResumeTiming();
  }
}

void BM_ImportWithoutDaysBack(benchmark::State& state) {
  const Fixture& files = fixture();
  const bool in_order = state.range(0) == 0;
  state.SetLabel(in_order ? "in order" : "newest first, --dry-run --force");
  const std::vector<std::string> args =
      in_order ? std::vector<std::string>{"import", "undated.csv"}
               : std::vector<std::string>{"import", "--dry-run", "--force", "newest_first.csv"};
  for (auto _ : state) {
    if (run(args) != 0) state.SkipWithError("import failed");
    state.PauseTiming();
    files.restore();
    state.ResumeTiming();
  }
}

// The most memory the real program held, in KiB, running `args` in the fixture's directory.
long peak_rss_kib(const std::vector<std::string>& args) {
  std::string command = TALLIX_PEAK_MEMORY " " TALLIX_BINARY;
  for (const std::string& arg : args) command.append(" ").append(arg);
  std::FILE* measure = popen(command.c_str(), "r");
  if (measure == nullptr) return -1;
  long peak = -1;
  if (std::fscanf(measure, "%ld", &peak) != 1) peak = -1;
  return pclose(measure) == 0 ? peak : -1;
}

void BM_PeakMemory(benchmark::State& state) {
  const Fixture& files = fixture();
  const bool exporting = state.range(0) == 3;
  const char* format = exporting ? "csv" : formats[state.range(0)];
  std::string label = exporting ? "export " : "import ";
  label += format;
  state.SetLabel(label);
  long peak = 0;
  for (auto _ : state) {
    peak = exporting ? peak_rss_kib({"export", "-o", "out.csv"})
                     : peak_rss_kib({"import", days_file(format)});
    files.restore();
    if (peak < 0) state.SkipWithError("the program failed");
  }
  state.counters["peak_rss_kib"] = static_cast<double>(peak);
}

BENCHMARK(BM_Export)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportWithoutDaysBack)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallix::test

BENCHMARK_MAIN();
