#include "exitlog/exit_handler.hpp"

#include <chrono>
#include <string>
#include <vector>

#include "exitlog/error_log.hpp"
#include "exitlog/report_text.hpp"
#include "runtime/hex_word.hpp"

namespace tallix {

namespace {

constexpr int termination_pause_ms = 1000;
constexpr std::size_t rule_length = 58;

std::string date_line(const std::chrono::year_month_day& date) {
  // Month and day are not padded: 5 March 2024 gives "Date : 3/5/2024".
  return "Date : " + std::to_string(static_cast<unsigned>(date.month())) + "/" +
         std::to_string(static_cast<unsigned>(date.day())) + "/" +
         std::to_string(static_cast<int>(date.year()));
}

std::vector<std::string> error_entry(const TerminationState& state,
                                     const std::chrono::year_month_day& date) {
  return {date_line(date),
          "Run-Time ERROR " + std::to_string(state.exit_code) + " Has Occurred",
          ErrorText(state.exit_code),
          "Address of error:",
          "  Segment: " + HexWord(state.error_location.segment),
          "  Offset:  " + HexWord(state.error_location.offset)};
}

std::vector<std::string> termination_entry(const TerminationState& state,
                                           const std::chrono::year_month_day& date) {
  return {date_line(date), "Program Termination", TerminationText(state.exit_code)};
}

class ExitHandler {
 public:
  ExitHandler(Console& console, FileSystem& files, Clock& clock)
      : console_(console), files_(files), clock_(clock) {}

  void operator()(TerminationState& state) const {
    const std::chrono::year_month_day date = clock_.today();
    if (state.error_location.is_set()) {
      report(error_entry(state, date), state.screen_note);
      state.error_location = {};  // reported: the termination routine adds nothing
    } else if (state.exit_code != 0) {
      report(termination_entry(state, date), {});
      console_.wait_ms(termination_pause_ms);
    }
  }

 private:
  // The log is opened before the console lines are written, and they come before the log's:
  // an unopenable log still leaves the whole report on the screen. The report starts a row of
  // its own, so that it never runs on after a notice or a prompt.
  void report(const std::vector<std::string>& lines, const std::string& screen_note) const {
    ErrorLog log(files_);
    log.open();
    if (console_.screen().cursor_column() != 1) console_.end_line();
    for (const std::string& line : lines) {
      console_.write_text(line);
      console_.end_line();
    }
    if (!screen_note.empty()) {
      console_.write_text(screen_note);
      console_.end_line();
    }
    for (const std::string& line : lines) log.write_line(line);
    log.write_line(std::string(rule_length, '-'));
    log.write_out();
    log.close();
  }

  Console& console_;
  FileSystem& files_;
  Clock& clock_;
};

}  // namespace

ExitHandlerProc make_exit_handler(Console& console, FileSystem& files, Clock& clock) {
  // The handler keeps references, so console, files and clock must outlive the returned function.
  return ExitHandler(console, files, clock);
}

}  // namespace tallix
