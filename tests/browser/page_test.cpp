// The report's page as outside peers see it: Debian's validators (tidy, and html5lib in strict
// mode), the Nu HTML Checker, and Debian's Chromium driven by puppeteer-core, in which axe-core
// and probe_page.js read the page at a desktop's and a phone's width in light and in dark, and
// which prints it to a PDF that poppler's pdftotext reads back. Each check is a function that
// lists what it finds; a page broken on purpose for each check proves that it finds something.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "png_colours.hpp"
#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"
#include "support/process.hpp"
#include "support/required_tool.hpp"

namespace tallix::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Findings = std::vector<std::string>;
constexpr auto tool_timeout = std::chrono::seconds(300);
// Debian's own interpreter, which python3-html5lib serves, whatever python3 comes first on PATH.
const std::string debian_python = "/usr/bin/python3";
const std::string debian_chromium = "/usr/bin/chromium";
const fs::path npm_modules = TALLIX_NPM_MODULES;

// A folder of the test's own for the pages and pictures, removed at the end; with
// TALLIX_KEEP_PAGES=DIR its pages, pictures and PDFs are copied to DIR first, to be looked at.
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

// The demo BBS's page, as the README shows it.
std::string demo_page(const std::vector<std::string>& options = {}) {
  BbsDirectory bbs;
  EXPECT_EQ(run_process({TALLIX_MAKE_DEMO, "demo"}, tool_timeout).status, 0);
  std::vector<std::string> args = {"-C", "demo", "report", "--format", "html", "-o", "page.html"};
  args.insert(args.end(), options.begin(), options.end());
  const CliRun run = run_binary(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return BbsDirectory::read_text("demo/page.html");
}

struct Page {
  std::string name;
  std::string html;
};

// The pages a browser is shown: the demo by month and by year, an empty history, hostile
// dates, and the longest history by month and by year (32767 days, almost 90 years).
std::vector<Page> browser_pages() {
  return {{"demo", demo_page()},
          {"demo-by-year", demo_page({"--by", "year"})},
          {"no-days", page_of({})},
          {"hostile-dates", page_of(hard_days())},
          {"32767-days", page_of(consecutive_days(32767))},
          {"32767-days-by-year", page_of(consecutive_days(32767), {"--by", "year"})}};
}

// Those and what only a validator needs to see: every busiest day of 400, only undated days,
// and a history whose name holds markup, a control code and a byte that is no UTF-8.
std::vector<Page> all_pages() {
  std::vector<Page> pages = browser_pages();
  std::vector<DayRecord> undated(2);
  undated[1].date.assign("13/45/97");
  pages.push_back({"by-year-top-400", page_of(hard_days(), {"--by", "year", "--top", "400"})});
  pages.push_back({"only-undated", page_of(undated)});
  pages.push_back({"odd-history-name", page_of(sample_days(3), {}, "a<i>&\"\x1b\xff.dat")});
  return pages;
}

TEST(HtmlPage, ValidForTidyAndForHtml5libInStrictMode) {
  require_program("tidy");
  require_tool(program_installed(debian_python) &&
                   run_process({debian_python, "-c", "import html5lib"}, tool_timeout).status == 0,
               "python3-html5lib");
  if (IsSkipped() || HasFatalFailure()) return;
  Scratch scratch("page-validators");
  std::vector<std::string> html5lib_check = {debian_python, "-c",
                                             "import sys, html5lib\n"
                                             "for name in sys.argv[1:]:\n"
                                             "    data = open(name, 'rb').read()\n"
                                             "    data.decode('utf-8')\n"
                                             "    html5lib.HTMLParser(strict=True).parse(data)\n"};
  for (const auto& [name, html] : all_pages()) {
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

// --- The Nu HTML Checker ---

void require_npm_tools() {
  require_tool(fs::exists(npm_modules / "puppeteer-core") && fs::exists(npm_modules / "axe-core") &&
                   fs::exists(npm_modules / "vnu-jar"),
               "the npm packages of tests/browser in " + npm_modules.string() +
                   " (scripts/bootstrap.sh test)");
}

// Every error and warning of the Nu HTML Checker, by file.
std::map<std::string, Findings> nu_findings(const std::vector<fs::path>& files) {
  std::vector<std::string> command = {
      "java", "-jar", (npm_modules / "vnu-jar" / "build" / "dist" / "vnu.jar").string(), "--format",
      "json"};
  for (const fs::path& file : files) command.push_back(file.string());
  const ProcessEnd run = run_process(command, tool_timeout);
  EXPECT_FALSE(run.timed_out);
  const json report = json::parse(run.err);  // the checker writes its JSON on standard error
  std::map<std::string, Findings> findings;
  for (const json& message : report["messages"]) {
    const std::string url = message.value("url", "");
    findings[url.substr(url.rfind('/') + 1)].push_back(
        message.value("type", "") + " " + message.value("subType", "") + ": " +
        message.value("message", "") + " (line " + std::to_string(message.value("lastLine", 0)) +
        ")");
  }
  return findings;
}

std::string version_of_nu_checker() {
  return run_process(
             {"java", "-jar", (npm_modules / "vnu-jar" / "build" / "dist" / "vnu.jar").string(),
              "--version"},
             tool_timeout)
      .out;
}

TEST(HtmlPage, NuHtmlCheckerFindsNoErrorAndNoWarning) {
  require_program("java");
  require_npm_tools();
  if (IsSkipped() || HasFatalFailure()) return;
  Scratch scratch("page-nu");
  std::vector<fs::path> files;
  std::string demo;
  for (const auto& [name, html] : all_pages()) {
    files.push_back(scratch / (name + ".html"));
    BbsDirectory::write_text(files.back(), html);
    if (name == "demo") demo = html;
  }
  // Broken on purpose: the narrow chart's ids the same as the wide one's (a style that ends in a
  // new line is broken in EveryCheckFindsAPageBrokenOnPurpose, which makes its hash anew).
  std::string twice = demo;
  twice.replace(twice.find("id=\"narrow-callers\""), 19, "id=\"callers\"");
  BbsDirectory::write_text(scratch / "broken-same-ids.html", twice);
  files.push_back(scratch / "broken-same-ids.html");

  std::cout << "Nu HTML Checker " << version_of_nu_checker();
  const auto findings = nu_findings(files);
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    const auto found = findings.find(name);
    if (name.starts_with("broken-"))
      EXPECT_NE(found, findings.end()) << name << ": the checker found nothing";
    else if (found != findings.end())
      ADD_FAILURE() << name << ":\n" << testing::PrintToString(found->second);
  }
}

// --- Chromium through puppeteer-core ---

// One window a page is read in.
struct View {
  int width;
  int height;
  bool dark;
  bool axe = true;
};
const View desktop{1280, 900, false};
const View desktop_dark{1280, 900, true};
const View phone{390, 844, false};
const View phone_dark{390, 844, true};

std::string view_name(const json& view) {
  return std::to_string(view["window_width"].get<int>()) + "x" +
         std::to_string(view["window_height"].get<int>()) +
         (view["dark"].get<bool>() ? " dark" : " light");
}

// The page's text and its chart's colours against what they stand on (WCAG: 4.5:1 for text,
// 3:1 for graphics), in every drawing the window shows.
Findings contrast_findings(const json& view) {
  Findings findings;
  if (view["worst_contrast"]["ratio"].get<double>() < 4.5)
    findings.push_back("text below 4.5:1: " + view["worst_contrast"].dump());
  for (const json& chart : view["charts"])
    if (chart["faintest"]["ratio"].get<double>() < 3)
      findings.push_back("chart colour below 3:1: " + chart["faintest"].dump());
  return findings;
}

Findings axe_findings(const json& view) {
  Findings findings;
  for (const json& violation : view["axe"]) findings.push_back("axe: " + violation.dump());
  return findings;
}

// The chart's text is drawn at 11 pixels or more, and its bars stand at least a pixel apart
// (an antialiased 0.9 at the least).
Findings chart_findings(const json& view) {
  Findings findings;
  for (const json& chart : view["charts"]) {
    if (chart["smallest_text"]["px"].get<double>() < 11)
      findings.push_back("chart text below 11 px: " + chart["smallest_text"].dump());
    if (chart["bars"].get<int>() > 1 && chart["narrowest_gap"].get<double>() < 0.9)
      findings.push_back("bars closer than a pixel: " + chart.dump());
  }
  return findings;
}

// Nothing scrolls the page sideways; on a desktop no table scrolls in its box either; where one
// does, its caption stays within the box and its right-hand edge is shaded (hardly a pixel of
// the page's ground there).
Findings table_findings(const json& view) {
  Findings findings;
  if (view["page_width"] > view["view_width"])
    findings.push_back("the page scrolls sideways: " + view["page_width"].dump());
  for (const json& box : view["boxes"]) {
    const std::string id = box["id"];
    if (view["window_width"] >= 1280 && box["content"] > box["width"])
      findings.push_back(id + ": the table scrolls in its box: " + box.dump());
    if (box["caption_right"].get<double>() > box["width"].get<double>() + 0.5 ||
        box["caption_content"] > box["caption_width"])
      findings.push_back(id + ": the caption runs out of its box: " + box.dump());
  }
  const std::uint32_t ground = view["dark"] ? 0x121212 : 0xffffff;
  for (const json& edge : view.value("edges", json::array())) {
    const PngColours colours = read_png_colours(edge["picture"].get<std::string>());
    const double share =
        static_cast<double>(colours.pixels_of(ground)) / (colours.width * colours.height);
    if (share > 0.05)
      findings.push_back(edge["id"].get<std::string>() + ": nothing shows that the table " +
                         "scrolls (" + std::to_string(share) + " of its edge is ground)");
  }
  return findings;
}

// Nothing was fetched, refused or reported as an error.
Findings load_findings(const json& page) {
  Findings findings;
  for (const json& request : page["requests"]) findings.push_back("request: " + request.dump());
  for (const json& error : page["errors"]) findings.push_back("console: " + error.dump());
  for (const json& view : page["views"])
    for (const json& resource : view["resources"])
      findings.push_back("resource: " + resource.dump());
  return findings;
}

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The printed page as pdftotext -layout lays it out: pages of lines of words.
using PrintedPages = std::vector<std::vector<std::vector<std::string>>>;

PrintedPages printed_pages(const std::string& text) {
  PrintedPages pages(1);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    for (auto feed = line.find('\f'); feed != std::string::npos; feed = line.find('\f')) {
      line.erase(0, feed + 1);
      pages.emplace_back();
    }
    pages.back().push_back(words_of(line));
  }
  // What follows the last page's form feed is no page.
  if (std::all_of(pages.back().begin(), pages.back().end(),
                  [](const std::vector<std::string>& line) { return line.empty(); }))
    pages.pop_back();
  return pages;
}

// On paper every table is whole in width; its caption is printed right above its header; a
// short table is on one page; every page that holds rows of a table begins them with its header.
Findings print_findings(const json& print, const PrintedPages& pages) {
  Findings findings;
  for (const json& box : print["boxes"])
    if (box["content"] > box["width"])
      findings.push_back(box["id"].get<std::string>() + " is cut on paper: " + box.dump());
  for (const json& table : print["tables"]) {
    const std::string id = table["id"];
    std::vector<std::string> header;
    for (const json& column : table["columns"])
      for (const std::string& word : words_of(column)) header.push_back(word);
    // Where each row is printed, in order: page and line.
    std::vector<std::pair<std::size_t, std::size_t>> places;
    std::size_t page = 0;
    std::size_t line = 0;
    for (const json& row : table["rows"]) {
      std::vector<std::string> cells;
      for (const json& cell : row)
        for (const std::string& word : words_of(cell)) cells.push_back(word);
      for (; page < pages.size(); ++page, line = 0) {
        while (line < pages[page].size() && pages[page][line] != cells) ++line;
        if (line < pages[page].size()) break;
      }
      if (page == pages.size()) {
        findings.push_back(id + ": row " + row.dump() + " is not printed in order");
        break;
      }
      places.emplace_back(page, line++);
    }
    if (places.size() != table["rows"].size()) continue;
    std::set<std::size_t> pages_used;
    for (std::size_t i = 0; i < places.size(); ++i) {
      const auto [on, at] = places[i];
      if (i > 0 && places[i - 1].first == on) continue;
      pages_used.insert(on);
      if (at == 0 || pages[on][at - 1] != header) {
        findings.push_back(id + ": page " + std::to_string(on + 1) +
                           " has rows without the header above them");
        continue;
      }
      if (i > 0) continue;
      // The caption's lines right above the header, on its page.
      std::vector<std::string> above;
      for (std::size_t up = at - 1; up-- > 0 && !pages[on][up].empty();)
        above.insert(above.begin(), pages[on][up].begin(), pages[on][up].end());
      const std::vector<std::string> caption = words_of(table["caption"]);
      if (above.size() < caption.size() ||
          !std::equal(caption.rbegin(), caption.rend(), above.rbegin()))
        findings.push_back(id + ": its caption is not printed above its header on page " +
                           std::to_string(on + 1));
    }
    if (table["short"] && pages_used.size() > 1)
      findings.push_back(id + ": a short table is split over " + std::to_string(pages_used.size()) +
                         " pages");
  }
  return findings;
}

PrintedPages read_pdf(const fs::path& pdf) {
  const ProcessEnd text = run_process({"pdftotext", "-layout", pdf.string(), "-"}, tool_timeout);
  EXPECT_EQ(text.status, 0) << text.err;
  return printed_pages(text.out);
}

void require_browser_tools() {
  require_tool(program_installed(debian_chromium), "Debian's Chromium (" + debian_chromium + ")");
  require_program("node");
  require_program("pdftotext");
  require_npm_tools();
}

// What probe_page.js read: one browser for every page.
json probe(const json& pages, const fs::path& folder) {
  const json job = {{"modules", npm_modules.string()},
                    {"browser", debian_chromium},
                    {"no_sandbox", geteuid() == 0},  // Chromium's sandbox refuses to run as root
                    {"profile", (folder / "profile").string()},
                    {"pages", pages}};
  BbsDirectory::write_text(folder / "job.json", job.dump());
  const ProcessEnd run =
      run_process({"node", TALLIX_PROBE_SCRIPT, (folder / "job.json").string()}, tool_timeout);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 0) << run.err;
  if (run.status != 0) return nullptr;
  return json::parse(run.out);
}

// A window to read the page in, with a picture of it where asked.
json view_job(const View& view, const fs::path& folder, const std::string& page, bool screenshot) {
  const std::string name = page + "-" + std::to_string(view.width) + (view.dark ? "-dark" : "");
  json job = {{"width", view.width},
              {"height", view.height},
              {"dark", view.dark},
              {"axe", view.axe},
              {"edges", (folder / (name + "-edge-")).string()}};
  if (screenshot) job["screenshot"] = (folder / (name + ".png")).string();
  return job;
}

std::string hex(std::uint32_t colour) {
  std::ostringstream text;
  text << '#' << std::hex << std::setw(6) << std::setfill('0') << colour;
  return text.str();
}

// A picture of the page, not a blank one: the page's ground, or the chart's, the commonest
// colour, the chart's two colours in solid bars, and the many shades of drawn text.
void expect_drawn(const fs::path& png, const json& view) {
  const PngColours colours = read_png_colours(png.string());
  std::cout << png.filename().string() << ": " << colours.width << "x" << colours.height << ", "
            << fs::file_size(png) << " bytes, " << colours.counts.size() << " colours, commonest "
            << hex(colours.commonest()) << '\n';
  const bool dark = view["dark"];
  EXPECT_EQ(colours.width, view["window_width"]) << png;
  EXPECT_EQ(colours.height, view["window_height"]) << png;
  const std::uint32_t page_ground = dark ? 0x121212 : 0xffffff;
  const std::uint32_t chart_ground = dark ? 0x1b1b1b : 0xffffff;
  EXPECT_TRUE(colours.commonest() == page_ground || colours.commonest() == chart_ground) << png;
  EXPECT_GT(colours.pixels_of(page_ground) * 10,
            static_cast<std::size_t>(colours.width) * static_cast<std::size_t>(colours.height))
      << png;                                                             // a tenth at least
  EXPECT_GT(colours.pixels_of(dark ? 0x729fcf : 0x3465a4), 100u) << png;  // callers
  EXPECT_GT(colours.pixels_of(0xd06f12), 100u) << png;                    // active minutes
  EXPECT_GT(colours.counts.size(), 100u) << png;
}

// The page as Chromium built it: the policy, the tables' captions and headers, the two
// drawings, text from the files as text; and nothing that names another address.
void expect_sound_dom(const std::string& dom) {
  for (const std::string piece :
       {"<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'sha256-",
        "<caption id=\"periods\">Sums by month, oldest first</caption>",
        "<caption id=\"busiest\">The 10 busiest days by callers", "<th scope=\"col\">Callers</th>",
        "<th scope=\"row\" class=\"l\">1980-02</th>", "<th scope=\"row\" class=\"l\">undated</th>",
        "<tfoot>", "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" class=\"wide\"",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" class=\"narrow\"",
        "<title>Callers and active minutes, 1980-01-01 to 1981-02-03</title>", "<desc>Callers",
        "&lt;b&gt;&amp;\"'", "\u00FC\u00DF\u00E4!"})
    EXPECT_NE(dom.find(piece), std::string::npos) << piece;
  const std::regex address(
      R"((\s(src|srcset|href|xlink:href|action|formaction|poster|data|ping|background|manifest)\s*=)|url\(|@import)",
      std::regex::icase);
  EXPECT_FALSE(std::regex_search(dom, address));
}

TEST(HtmlPage, ChromiumAxeAndPaperFindNothingAtEverySizeInLightAndDark) {
  require_browser_tools();
  if (IsSkipped() || HasFatalFailure()) return;
  Scratch scratch("page-browser");
  const fs::path folder = scratch / "";
  json jobs = json::array();
  for (const auto& [name, html] : browser_pages()) {
    const fs::path file = scratch / (name + ".html");
    BbsDirectory::write_text(file, html);
    json views = json::array();
    for (const View& view : {desktop, desktop_dark, phone, phone_dark})
      views.push_back(view_job(view, folder, name, true));
    jobs.push_back({{"name", name},
                    {"file", file.string()},
                    {"views", views},
                    {"dom", name == "hostile-dates"},
                    {"pdf", (scratch / (name + ".pdf")).string()}});
    std::cout << name << ": " << html.size() << " bytes\n";
  }
  const json report = probe(jobs, folder);
  ASSERT_FALSE(report.is_null());
  std::cout << report["browser"] << ", axe-core " << report["axe"] << '\n';
  for (const json& page : report["pages"]) {
    const std::string name = page["name"];
    for (const json& view : page["views"]) {
      const std::string where = name + " at " + view_name(view);
      Findings findings = contrast_findings(view);
      for (const Findings& more : {axe_findings(view), chart_findings(view), table_findings(view)})
        findings.insert(findings.end(), more.begin(), more.end());
      EXPECT_EQ(findings, Findings{}) << where;
      EXPECT_EQ(view["dark"], view_name(view).ends_with("dark")) << where;
      EXPECT_EQ(view["page_ground"], view["dark"] ? "rgb(18, 18, 18)" : "rgb(255, 255, 255)");
      if (name == "no-days") continue;
      // The chart's drawing for the window, and the tables, the widest scrolling in its box on
      // a phone.
      ASSERT_EQ(view["charts"].size(), 1u) << where;
      EXPECT_EQ(view["charts"][0]["class"], view["window_width"] < 900 ? "narrow" : "wide");
      std::cout << where << ": chart text " << view["charts"][0]["smallest_text"]["px"]
                << " px, lowest colour contrast " << view["charts"][0]["faintest"]["ratio"]
                << ", text " << view["worst_contrast"]["ratio"] << '\n';
      ASSERT_EQ(view["boxes"].size(), 2u) << where;
      if (view["window_width"] < 900) {
        EXPECT_GT(view["boxes"][0]["content"], view["boxes"][0]["width"]) << where;
      }
      if (name.starts_with("demo") || name == "hostile-dates")
        expect_drawn(scratch / (name + "-" + std::to_string(view["window_width"].get<int>()) +
                                (view["dark"] ? "-dark" : "") + ".png"),
                     view);
    }
    EXPECT_EQ(load_findings(page), Findings{}) << name;
    if (page.contains("dom")) expect_sound_dom(page["dom"]);
    const fs::path pdf = scratch / (name + ".pdf");
    const PrintedPages printed = read_pdf(pdf);
    EXPECT_EQ(print_findings(page["print"], printed), Findings{}) << name;
    std::cout << name << ": printed on " << printed.size() << " pages of A4, " << fs::file_size(pdf)
              << " bytes\n";
  }
}

// A page broken on purpose, and the check that must find it, from what the browser read, the
// broken page's file and, where printed, its PDF.
struct Broken {
  std::string name;
  std::string page;  // of browser_pages()
  std::vector<std::pair<std::string, std::string>> edits;
  std::vector<View> views;
  std::function<Findings(const json& page, const fs::path& file, const fs::path& pdf)> check;
  bool printed = false;
};

Findings in_views(const json& page, Findings (*check)(const json& view)) {
  Findings findings;
  for (const json& view : page["views"]) {
    const Findings found = check(view);
    findings.insert(findings.end(), found.begin(), found.end());
  }
  return findings;
}

// Each check finds what it is there for: the page with one fault put in, its style's hash made
// anew where the fault is in the style, so that the browser still applies it.
TEST(HtmlPage, EveryCheckFindsAPageBrokenOnPurpose) {
  require_browser_tools();
  require_program("java");
  if (IsSkipped() || HasFatalFailure()) return;
  const View plain_phone{390, 844, false, false};
  const View plain_desktop{1280, 900, false, false};
  const View plain_dark{1280, 900, true, false};
  auto views_of = [](Findings (*check)(const json&)) {
    return [check](const json& page, const fs::path&, const fs::path&) {
      return in_views(page, check);
    };
  };
  const auto on_paper = [](const json& page, const fs::path&, const fs::path& pdf) {
    return print_findings(page["print"], read_pdf(pdf));
  };
  const auto nu_checker = [](const json&, const fs::path& file, const fs::path&) {
    const auto findings = nu_findings({file});
    return findings.empty() ? Findings{} : findings.begin()->second;
  };
  const std::vector<Broken> broken = {
      {"old-orange",
       "demo",
       {{"#d06f12", "#e07b1a"}},
       {plain_desktop},
       views_of(contrast_findings)},
      {"dark-blue-kept",
       "demo",
       {{"figure .callers { fill: #729fcf; }", ""}},
       {plain_dark},
       views_of(contrast_findings)},
      {"pale-text",
       "demo",
       {{"main > p, footer p { color: #4d4d4d;", "main > p, footer p { color: #9a9a9a;"}},
       {plain_desktop},
       views_of(contrast_findings)},
      {"no-language",
       "demo",
       {{"<html lang=\"en\">", "<html>"}},
       {desktop},
       views_of(axe_findings)},
      {"wide-drawing-on-a-phone",
       "demo",
       {{"max-width: 56rem", "max-width: 1px"}},
       {plain_phone},
       views_of(chart_findings)},
      {"bars-touch",
       "demo",
       {{"figure svg.narrow {", "figure g.callers rect { width: 10px; }\nfigure svg.narrow {"}},
       {plain_phone},
       views_of(chart_findings)},
      {"wide-cells",
       "32767-days",
       {{"padding: 0.2rem 0.4rem", "padding: 0.2rem 0.6rem"},
        {"font-size: 0.875rem", "font-size: 1rem"}},
       {plain_desktop},
       views_of(table_findings)},
      {"page-scrolls",
       "demo",
       {{"overflow-x: auto", "overflow-x: visible"}},
       {plain_phone},
       views_of(table_findings)},
      {"no-scroll-shadow",
       "demo",
       {{"var(--cue), transparent", "transparent, transparent"}},
       {plain_phone},
       views_of(table_findings)},
      {"caption-in-one-line",
       "demo",
       {{"white-space: normal;", "white-space: nowrap;"}},
       {plain_phone},
       views_of(table_findings)},
      {"fetches",
       "demo",
       {{"</main>", "<img src=\"http://127.0.0.1:9/x.png\" alt=\"\">\n</main>"}},
       {plain_phone},
       [](const json& page, const fs::path&, const fs::path&) { return load_findings(page); }},
      {"style-ends-in-a-new-line", "demo", {{"</style>", "\n</style>"}}, {}, nu_checker},
      {"header-printed-once",
       "32767-days",
       {{"thead { display: table-header-group; break-after: avoid; }",
         "thead { display: table-row-group; }"}},
       {},
       on_paper,
       true},
      {"short-table-split",
       "demo",
       {{"caption { max-width: none; break-after: avoid; }", "caption { max-width: none; }"},
        {".short { break-inside: avoid; }", ""}},
       {},
       on_paper,
       true},
  };
  Scratch scratch("page-broken");
  const fs::path folder = scratch / "";
  std::map<std::string, std::string> sources;
  for (const auto& [name, html] : browser_pages()) {
    sources[name] = (scratch / (name + ".html")).string();
    BbsDirectory::write_text(sources[name], html);
  }
  json jobs = json::array();
  for (const Broken& fault : broken) {
    json views = json::array();
    for (const View& view : fault.views) views.push_back(view_job(view, folder, fault.name, false));
    json edits = json::array();
    for (const auto& [from, to] : fault.edits) edits.push_back({from, to});
    jobs.push_back({{"name", fault.name},
                    {"source", sources[fault.page]},
                    {"file", (scratch / ("broken-" + fault.name + ".html")).string()},
                    {"edits", edits},
                    {"views", views}});
    if (fault.printed) jobs.back()["pdf"] = (scratch / ("broken-" + fault.name + ".pdf")).string();
  }
  const json report = probe(jobs, folder);
  ASSERT_FALSE(report.is_null());
  for (std::size_t i = 0; i < broken.size(); ++i) {
    const Findings found =
        broken[i].check(report["pages"][i], scratch / ("broken-" + broken[i].name + ".html"),
                        scratch / ("broken-" + broken[i].name + ".pdf"));
    EXPECT_NE(found, Findings{}) << broken[i].name << ": the check found nothing";
    if (!found.empty()) std::cout << broken[i].name << ": " << found.front() << '\n';
  }
}

}  // namespace
}  // namespace tallix::test
