// The report's page as real peers see it: Debian's validators (tidy, and html5lib in strict
// mode) and Debian's Chromium headless, which draws it on a desktop and on a phone, in light
// and in dark, and prints it. Chromium starts slowly on a small machine: three launches, each
// proving several things.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "png_colours.hpp"
#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"
#include "support/process.hpp"
#include "support/required_tool.hpp"

namespace tallix::test {
namespace {

namespace fs = std::filesystem;
constexpr auto tool_timeout = std::chrono::seconds(120);
// Debian's own interpreter, which python3-html5lib serves, whatever python3 comes first on PATH.
const std::string debian_python = "/usr/bin/python3";

// A folder of the test's own for the pages and pictures, removed at the end; with
// TALLIX_KEEP_PAGES=DIR its pages, pictures and PDF are copied to DIR first, to be looked at.
class Scratch {
 public:
  explicit Scratch(const std::string& name)
      : path_(fs::temp_directory_path() / ("tallix-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Scratch() {
    if (const char* keep = std::getenv("TALLIX_KEEP_PAGES"))
      for (const auto& entry : fs::directory_iterator(path_))
        if (entry.is_regular_file())
          fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                        fs::copy_options::overwrite_existing);
    fs::remove_all(path_);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// 400 days, with what makes a page hard: the widest sums a month can reach, a date that holds
// markup and a date in the PC's letters, neither of which reads as a date.
std::vector<DayRecord> hard_days() {
  std::vector<DayRecord> days = consecutive_days(400);
  DayRecord& full = days[40];
  full.active_minutes = full.callers = full.new_users = full.public_posts = full.private_posts =
      full.uploads = full.downloads = 65535;
  full.upload_kbytes = INT32_MAX;
  full.download_kbytes = INT32_MIN;
  days[41].date.assign("<b>&\"'");
  days[42].date.assign("\x81\xE1\x84!");
  days[41].callers = days[42].callers = 60000;  // among the busiest, so that the page shows them
  return days;
}

// The page the built program writes for `days`, or for the history file `history` beside them.
std::string page_of(const std::vector<DayRecord>& days, std::vector<std::string> options = {},
                    const std::string& history = "") {
  BbsDirectory bbs;
  bbs.with_config().with_history(days);
  if (!history.empty()) {
    BbsDirectory::write_file(history, encode_days(days));
    options.insert(options.end(), {"--history", history});
  }
  std::vector<std::string> args = {"report", "--format", "html", "-o", "page.html"};
  args.insert(args.end(), options.begin(), options.end());
  const CliRun run = run_binary(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out + run.err, "");
  return BbsDirectory::read_text("page.html");
}

TEST(HtmlPage, ValidForTidyAndForHtml5libInStrictMode) {
  require_program("tidy");
  require_tool(program_installed(debian_python) &&
                   run_process({debian_python, "-c", "import html5lib"}, tool_timeout).status == 0,
               "python3-html5lib");
  if (IsSkipped() || HasFatalFailure()) return;
  std::vector<DayRecord> undated(2);
  undated[1].date.assign("13/45/97");
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"400-days", page_of(hard_days())},
      {"by-year", page_of(hard_days(), {"--by", "year", "--top", "400"})},
      {"no-days", page_of({})},
      {"only-undated", page_of(undated)},
      {"odd-history-name", page_of(sample_days(3), {}, "a<i>&\"\x1b\xff.dat")},
      {"32767-days", page_of(consecutive_days(32767))},
  };
  Scratch scratch("page-validators");
  std::vector<std::string> html5lib_check = {debian_python, "-c",
                                             "import sys, html5lib\n"
                                             "for name in sys.argv[1:]:\n"
                                             "    data = open(name, 'rb').read()\n"
                                             "    data.decode('utf-8')\n"
                                             "    html5lib.HTMLParser(strict=True).parse(data)\n"};
  for (const auto& [name, html] : pages) {
    const fs::path path = scratch / (name + ".html");
    BbsDirectory::write_text(path, html);
    std::cout << name << ": " << html.size() << " bytes\n";
    EXPECT_LT(html.find("<meta charset=\"utf-8\">"), 1024u) << name;  // where a browser looks
    const ProcessEnd tidy = run_process({"tidy", "-errors", "-quiet", path.string()}, tool_timeout);
    EXPECT_EQ(tidy.status, 0) << name;
    EXPECT_EQ(tidy.out + tidy.err, "") << name;
    html5lib_check.push_back(path.string());
  }
  const ProcessEnd html5lib = run_process(html5lib_check, tool_timeout);
  EXPECT_EQ(html5lib.status, 0) << html5lib.err;
  EXPECT_EQ(html5lib.out + html5lib.err, "");
}

std::vector<std::string> chromium_command(const fs::path& profile, const std::string& window,
                                          const std::vector<std::string>& actions,
                                          const fs::path& page) {
  std::vector<std::string> command = {
      "chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--user-data-dir=" + profile.string(),
      // The console's messages on standard error: the test copy's readings.
      "--enable-logging=stderr", "--v=0", "--window-size=" + window};
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (geteuid() == 0) command.push_back("--no-sandbox");
  command.insert(command.end(), actions.begin(), actions.end());
  command.push_back("file://" + page.string());
  return command;
}

// The measuring script's readings in Chromium's log, in the order taken.
std::vector<nlohmann::json> readings_in(const std::string& log) {
  std::vector<nlohmann::json> readings;
  std::istringstream lines(log);
  const std::string mark = "tallix-measure ";
  for (std::string line; std::getline(lines, line);) {
    const auto start = line.find(mark);
    const auto end = line.rfind("\", source: ");
    if (start == std::string::npos || end == std::string::npos || end < start) continue;
    readings.push_back(
        nlohmann::json::parse(line.substr(start + mark.size(), end - start - mark.size())));
  }
  return readings;
}

// The first reading taken `when`, at `width` where given; null where there is none.
nlohmann::json reading(const std::vector<nlohmann::json>& readings, const std::string& when,
                       int width = 0) {
  for (const nlohmann::json& taken : readings)
    if (taken["when"] == when && (width == 0 || taken["window_width"] == width)) return taken;
  return nullptr;
}

// The page itself, and a copy for measuring: the script added, and the policy widened by
// exactly that one inline script.
void write_test_copy(const std::string& html, const fs::path& path) {
  std::string copy = html;
  const std::string policy = "http-equiv=\"Content-Security-Policy\" content=\"";
  const auto at = copy.find('"', copy.find(policy) + policy.size());
  copy.insert(at, "; script-src 'unsafe-inline'");
  copy.insert(copy.rfind("</body>"),
              "<script>\n" + BbsDirectory::read_text(TALLIX_MEASURE_SCRIPT) + "</script>\n");
  BbsDirectory::write_text(path, copy);
}

std::string hex(std::uint32_t colour) {
  std::ostringstream text;
  text << '#' << std::hex << std::setw(6) << std::setfill('0') << colour;
  return text.str();
}

// A picture of the page, not a blank one: the page's ground the commonest colour, the chart's
// two colours in solid bars, and the many shades of drawn text.
void expect_drawn(const fs::path& png, int width, int height, std::uint32_t page_ground) {
  const PngColours colours = read_png_colours(png.string());
  std::cout << png.filename().string() << ": " << colours.width << "x" << colours.height << ", "
            << fs::file_size(png) << " bytes, " << colours.counts.size() << " colours, commonest "
            << hex(colours.commonest()) << '\n';
  EXPECT_EQ(colours.width, width) << png;
  EXPECT_EQ(colours.height, height) << png;
  EXPECT_EQ(colours.commonest(), page_ground) << png;
  EXPECT_GT(colours.pixels_of(0x3465a4), 100u) << png;  // callers
  EXPECT_GT(colours.pixels_of(0xe07b1a), 100u) << png;  // active minutes
  EXPECT_GT(colours.counts.size(), 100u) << png;
}

// The text anywhere in the page is readable against what it stands on (WCAG's 4.5:1), and
// nothing was fetched or refused.
void expect_sound_load(const nlohmann::json& load, const std::string& scheme) {
  ASSERT_FALSE(load.is_null()) << scheme;
  std::cout << scheme << ": lowest contrast " << load["worst_contrast"]["ratio"] << " ("
            << load["worst_contrast"]["text"] << ")\n";
  EXPECT_GE(load["worst_contrast"]["ratio"].get<double>(), 4.5) << load["worst_contrast"];
  EXPECT_EQ(load["resources"], nlohmann::json::array()) << scheme;
  EXPECT_EQ(load["violations"], nlohmann::json::array()) << scheme;
}

// At a phone's 360 pixels the page is no wider than the window, and the wide table scrolls in
// its own box instead.
void expect_phone_width(const nlohmann::json& phone, const std::string& scheme) {
  ASSERT_FALSE(phone.is_null()) << scheme << ": no reading at 360 pixels";
  EXPECT_LE(phone["page_width"], phone["view_width"]) << phone;
  EXPECT_GT(phone["boxes"][0]["content"], phone["boxes"][0]["width"]) << phone;
}

TEST(HtmlPage, ChromiumDrawsItOnADesktopAndAPhoneInLightAndDarkAndPrintsTheTables) {
  require_program("chromium");
  if (IsSkipped() || HasFatalFailure()) return;
  Scratch scratch("page-browser");
  const std::string html = page_of(hard_days());
  BbsDirectory::write_text(scratch / "page.html", html);
  write_test_copy(html, scratch / "measured.html");
  auto launch = [&](const std::string& name, const std::string& window,
                    const std::vector<std::string>& actions, const std::string& page) {
    const ProcessEnd run = run_process(
        chromium_command(scratch / ("profile-" + name), window, actions, scratch / page),
        tool_timeout);
    EXPECT_FALSE(run.timed_out) << name;
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    return run;
  };

  // The page itself on a desktop, its DOM as Chromium built it.
  const ProcessEnd desktop =
      launch("desktop", "1280,900",
             {"--screenshot=" + (scratch / "desktop.png").string(), "--dump-dom"}, "page.html");
  const std::string& dom = desktop.out;
  for (const std::string piece :
       {"<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'sha256-",
        "<caption id=\"periods\">Sums by month, oldest first</caption>",
        "<caption id=\"busiest\">The 10 busiest days by callers", "<th scope=\"col\">Callers</th>",
        "<th scope=\"row\" class=\"l\">1980-02</th>", "<th scope=\"row\" class=\"l\">undated</th>",
        "<tfoot>", "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\"",
        "<title>Callers and active minutes, 1980-01-01 to 1981-02-03</title>", "<desc>Callers",
        "&lt;b&gt;&amp;\"'", "\u00FC\u00DF\u00E4!"})
    EXPECT_NE(dom.find(piece), std::string::npos) << piece;
  // Nothing that names another address: no source, link, import or url().
  const std::regex address(
      R"((\s(src|srcset|href|xlink:href|action|formaction|poster|data|ping|background|manifest)\s*=)|url\(|@import)",
      std::regex::icase);
  EXPECT_FALSE(std::regex_search(dom, address));
  expect_drawn(scratch / "desktop.png", 1280, 900, 0xffffff);

  // The measured copy on a phone, printed first (Chromium prints, then takes the screenshot).
  const ProcessEnd phone = launch("phone", "360,780",
                                  {"--print-to-pdf=" + (scratch / "page.pdf").string(),
                                   "--screenshot=" + (scratch / "phone.png").string()},
                                  "measured.html");
  const auto light = readings_in(phone.err);
  expect_sound_load(reading(light, "load"), "light");
  expect_phone_width(reading(light, "resize", 360), "light");
  const nlohmann::json print = reading(light, "print");
  ASSERT_FALSE(print.is_null()) << phone.err;
  ASSERT_EQ(print["boxes"].size(), 2u) << print;
  for (const nlohmann::json& box : print["boxes"]) {
    EXPECT_LE(box["content"], box["width"]) << print;  // the whole table on paper
    EXPECT_GT(box["height"], 100) << print;
  }
  EXPECT_GT(fs::file_size(scratch / "page.pdf"), 10000u);
  expect_drawn(scratch / "phone.png", 360, 780, 0xffffff);

  // The same phone in dark.
  const ProcessEnd dark = launch(
      "dark", "360,780", {"--force-dark-mode", "--screenshot=" + (scratch / "dark.png").string()},
      "measured.html");
  const auto darker = readings_in(dark.err);
  const nlohmann::json dark_load = reading(darker, "load");
  expect_sound_load(dark_load, "dark");
  EXPECT_EQ(dark_load["dark"], true);
  EXPECT_EQ(dark_load["page_ground"], "rgb(18, 18, 18)");
  expect_phone_width(reading(darker, "resize", 360), "dark");
  expect_drawn(scratch / "dark.png", 360, 780, 0x121212);
}

}  // namespace
}  // namespace tallix::test
