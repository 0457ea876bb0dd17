// import's readers, CSV, a JSON array and JSON Lines (chosen by the first character that is no
// blank, as import chooses without a name), on any bytes, against a small history. Every
// message must be short (at most 200 characters after the place it names) UTF-8 text without a
// control character; the days of an input that reads without an
// error must come back unchanged from their own export, as export then import promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "import/csv_reader.hpp"
#include "import/day_import.hpp"
#include "import/json_reader.hpp"
#include "render/export.hpp"
#include "support/bbs_directory.hpp"
#include "support/vector_day_source.hpp"
#include "text/text_encoding.hpp"

namespace {

using namespace tallix;

class MemoryInput final : public std::streambuf {
 public:
  explicit MemoryInput(std::string_view bytes) {
    char* start = const_cast<char*>(bytes.data());  // only ever read
    setg(start, start, start + bytes.size());
  }
};

ExportFormat format_of(std::string_view bytes) {
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && bytes[first] == '[') return ExportFormat::json;
  if (first != std::string_view::npos && bytes[first] == '{') return ExportFormat::jsonl;
  return ExportFormat::csv;
}

// The days of `bytes` read against `current`; `errors` counts the problems told.
ImportedDays read(std::string_view bytes, const std::vector<DayRecord>& current, int& errors) {
  const ProblemSink problem = [&errors](const std::string& where, const std::string& what,
                                        const std::string&) {
    ++errors;
    const std::string line = where + ": " + what;
    if (what.size() > 200) std::abort();
    const std::optional<std::u32string> text = utf32_from_utf8(line);
    if (!text) std::abort();
    for (const char32_t c : *text)
      if (c < 0x20 || (c >= 0x7F && c < 0xA0)) std::abort();
  };
  DayImport import(current, problem);
  MemoryInput input(bytes);
  const ExportFormat format = format_of(bytes);
  if (format == ExportFormat::json)
    read_json_array(input, "in", day_records(import), problem);
  else if (format == ExportFormat::jsonl)
    read_json_lines(input, "in", day_records(import), problem);
  else
    read_csv_days(input, "in", import, problem);
  if (errors == 0) import.finish();
  return std::move(import).result();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<DayRecord> current = tallix::test::sample_days(3);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  int errors = 0;
  const ImportedDays imported = read(bytes, current, errors);
  if (imported.days.size() > most_days) std::abort();
  if (errors > 0) return 0;
  tallix::test::VectorDaySource days(imported.days);
  std::ostringstream out;
  write_export(out, days, {format_of(bytes), PeriodKind::day});
  int again = 0;
  if (read(out.str(), imported.days, again).days != imported.days || again > 0) std::abort();
  return 0;
}
