// An export through a real spreadsheet, LibreOffice's Calc without its desktop, as a sysop's
// round trip goes: the CSV opened (as it opens one, and with its dates read as dates, which it
// then writes in its own form) and saved as a document, saved back as CSV with ',' and with ';',
// imported: "no change". A cell changed in the document (its flat XML form, where a test can
// type into a cell) gives what E of that field gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "import_run.hpp"
#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"
#include "support/process.hpp"
#include "support/required_tool.hpp"

namespace tallix::test {
namespace {

namespace fs = std::filesystem;

// Its first start on a small, busy machine takes a while.
constexpr auto calc_timeout = std::chrono::seconds(300);

// Calc converting documents in `folder`, with a profile of its own there, so that no run shares
// one or needs a home it may write.
class Calc {
 public:
  explicit Calc(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

  // `input` saved by `filter` (as --convert-to names it) into the folder `into`, where a CSV
  // is opened by `opened` (--infilter's), or as Calc opens one: the path of what Calc wrote, or
  // empty after a failure told.
  fs::path convert(const fs::path& input, const std::string& filter, const std::string& into,
                   const std::string& extension, const std::string& opened = "") {
    std::vector<std::string> words = {
        "soffice", "-env:UserInstallation=file://" + (folder_ / "profile").string(), "--headless"};
    if (!opened.empty()) words.push_back("--infilter=" + opened);
    words.insert(words.end(),
                 {"--convert-to", filter, "--outdir", (folder_ / into).string(), input.string()});
    const ProcessEnd run = run_process(words, calc_timeout);
    const fs::path written = folder_ / into / input.filename().replace_extension(extension);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(written)) << run.out << run.err;
    return fs::exists(written) ? written : fs::path();
  }

  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

std::string csv_filter(char separator) {
  return "csv:Text - txt - csv (StarCalc):" + std::to_string(int{separator}) + ",34,76,1";
}

// The flat document with the cell `column` cells into the row that holds `date` typed anew as
// the number `value`.
std::string with_number(std::string document, const std::string& date, std::size_t column,
                        const std::string& value) {
  const std::size_t in_row = document.find("<text:p>" + date + "</text:p>");
  EXPECT_NE(in_row, std::string::npos) << date;
  std::size_t at = document.rfind("<table:table-row", in_row);
  for (std::size_t cell = 0;;) {
    at = document.find("<table:table-cell", at + 1);
    const std::size_t tag_end = document.find('>', at);
    const std::string tag = document.substr(at, tag_end + 1 - at);
    const std::string closing = "</table:table-cell>";
    const std::size_t end =
        tag.ends_with("/>") ? tag_end + 1 : document.find(closing, at) + closing.size();
    const std::string repeat = "table:number-columns-repeated=\"";
    const std::size_t repeat_at = tag.find(repeat);
    const std::size_t repeated =
        repeat_at == std::string::npos ? 1 : std::stoul(tag.substr(repeat_at + repeat.size()));
    if (column < cell + repeated) {
      EXPECT_EQ(repeated, 1u) << "a cell that stands for several";
      return document.replace(at, end - at,
                              "<table:table-cell office:value-type=\"float\" office:value=\"" +
                                  value + "\" calcext:value-type=\"float\"><text:p>" + value +
                                  "</text:p></table:table-cell>");
    }
    cell += repeated;
    at = end - 1;
  }
}

TEST(Spreadsheet, CalcSavesTheExportBackAsItWasAndACellChangedAsEWouldChangeIt) {
  require_program("soffice");
  if (IsSkipped() || HasFatalFailure()) return;
  BbsDirectory bbs;
  std::vector<DayRecord> days = consecutive_days(40);  // their uncounted counters set
  days[20].date.assign("2/1/80");                      // "80" of "02/10/80" past the length
  bbs.with_config().with_history(days);
  const auto before = bbs.history_bytes();
  Calc calc(bbs.root() / "calc");
  BbsDirectory::write_text(calc.folder() / "days.csv", exported("csv"));

  // As Calc opens a CSV (dates stay text), and with its special numbers detected: then the
  // dates are its own, and it writes 2/1/80 as 02/01/80.
  struct Opening {
    const char* filter;
    const char* name;
    const char* short_date;  // as saved
  };
  fs::path document;
  for (const auto& [opened, name, short_date] :
       {Opening{"", "as-text", "\"2/1/80\""},
        Opening{"CSV:44,34,76,1,,0,false,true", "as-dates", "02/01/80"}}) {
    document = calc.convert(calc.folder() / "days.csv", "ods", name, ".ods", opened);
    ASSERT_FALSE(document.empty());
    for (const auto& [separator, folder] :
         {std::pair{',', "commas"}, std::pair{';', "semicolons"}}) {
      SCOPED_TRACE(std::string(name) + ", saved with " + folder);
      const fs::path saved =
          calc.convert(document, csv_filter(separator), std::string(name) + "-" + folder, ".csv");
      ASSERT_FALSE(saved.empty());
      const std::string text = BbsDirectory::read_text(saved);
      EXPECT_NE(text.find(separator + std::string(short_date) + separator), std::string::npos);
      const CliRun run = import(text);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, as_shown("DATA/HISTORY.DAT: no change, nothing written\n"));
      EXPECT_EQ(bbs.history_bytes(), before);
    }
  }

  // Days back 3 (02/06/80): a counter, and K-bytes at the top of their range.
  const std::string date = days[36].date.text();
  struct Case {
    const char* column;
    const char* value;
    int step;  // of E's twelve
  };
  const Case cases[] = {{"callers", "999", 2}, {"download_kbytes", "2147483647", 11}};
  const fs::path flat = calc.convert(document, "fods", "flat", ".fods");
  ASSERT_FALSE(flat.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const fs::path typed = calc.folder() / (std::string(c.column) + ".fods");
    BbsDirectory::write_text(
        typed, with_number(BbsDirectory::read_text(flat), date, column_index(c.column), c.value));
    const fs::path saved = calc.convert(typed, csv_filter(','), "typed", ".csv");
    ASSERT_FALSE(saved.empty());
    const CliRun run = import(BbsDirectory::read_text(saved));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto imported = bbs.history_bytes();
    EXPECT_NE(imported, before);
    EXPECT_EQ(edited_by_e(before, 3, c.step, c.value), imported);
    BbsDirectory::write_file(bbs.history_path(), before);
  }
}

}  // namespace
}  // namespace tallix::test
