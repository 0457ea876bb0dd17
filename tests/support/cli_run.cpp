/*
 * Runs the command line inside the test process and keeps its status and output, and supplies the
 * texts and records that tests compare it with. run_cli hands over string streams and a callback
 * in place of the editor, so a test can see whether the editor would have started and with which
 * drives. The text helpers fit expected paths and error wording to the platform.
 */
#include "support/cli_run.hpp"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <utility>

#include "cli/run_command_line.hpp"
#include "support/system_errors.hpp"
#include "sys/system_error.hpp"

namespace tallix::test {

CliRun run_cli(const std::vector<std::string>& args, FileSystem* files) {
  PlatformFileSystem real;
  std::ostringstream out, err;
  CliRun run;
  run.status =
      run_command_line(args, files ? *files : real, out, err, [&run](const DriveMap& drives) {
        run.editor_ran = true;
        run.editor_drives = drives;
        return 0;
      });
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again: "aaa" with "aa" made "b" gives "ba". `from` must not be empty, as an empty one matches at
// every position and the loop would not end.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string as_shown(std::string text) {
#ifdef _WIN32
  // The pattern stops at the dot, so one replacement serves the .DAT, .JNL and numbered backup
  // names.
  text = replaced(std::move(text), "DATA/HISTORY.", "DATA\\HISTORY.");
#endif
  return text;
}

std::string no_such_file() {
#ifdef _WIN32
  return system_error_text(system_errors::not_found);
#else
  return "No such file or directory";
#endif
}

std::string no_such_path() {
#ifdef _WIN32
  return system_error_text(system_errors::path_not_found);
#else
  return no_such_file();
#endif
}

std::string native(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

std::vector<DayRecord> fixture_days() {
  auto day = [](std::string_view date, std::uint16_t minutes, std::uint16_t callers) {
    DayRecord record;
    record.date.assign(date);
    record.active_minutes = minutes;
    record.callers = callers;
    return record;
  };
  std::vector<DayRecord> days;
  DayRecord example = day("12/30/99", 1020, 37);  // the table's worked example
  example.new_users = 2;
  example.public_posts = 45;
  example.private_posts = 12;
  example.feedback = 1;
  example.uploads = 5;
  example.upload_kbytes = 2150;
  example.downloads = 48;
  example.download_kbytes = 18320;
  days.push_back(example);
  // 18 of a day's 1440 minutes are 1.25 %, and 18 minutes over 4 callers are 4.5 each.
  days.push_back(day("12/31/99", 18, 4));  // halves: 1.25 % and 4.5 minutes round up
  DayRecord full = day("1/1/00", 65535, 65535);
  full.new_users = full.public_posts = full.private_posts = full.feedback = full.errors =
      full.uploads = full.downloads = 65535;
  full.upload_kbytes = 2147483647;
  full.download_kbytes = -5;
  days.push_back(full);
  // Minutes without callers: an average per caller has no divisor here.
  DayRecord empty = day("", 100, 0);
  days.push_back(empty);
  // The slash ends the hex escape, as it is no hex digit.
  DayRecord high = day("01/0\x84/00", 846, 2);  // 0x84 is a-umlaut on the PC
  days.push_back(high);
  days.push_back(day("01,\"2\",0", 0, 5));
  days.push_back(day("01/03/00", 378, 10));
  return days;
}

}  // namespace tallix::test
