#include "app/day_entry.hpp"
#include "app/editor.hpp"
#include "data/cp437.hpp"
#include "files/bbs_files.hpp"
#include "sys/platform_paths.hpp"
#include "tallix_version.hpp"

namespace tallix {

namespace {

// A history longer than the files can count is out of range: the editor keeps the count in
// 16 bits.
constexpr std::int16_t range_check_error = 201;
// A data path whose drive leads to no folder, as DOS fails a path it cannot follow.
constexpr std::int16_t path_not_found = 3;
constexpr std::int16_t file_not_found = 2;

bool is_not_found(std::int16_t error) {
  return error == file_not_found || error == path_not_found;
}

// Runs `open`; the run-time error it may end the run with carries the line `note` makes of its
// number, which the screen shows after the report in the PC's characters, as row 2 shows paths.
template <class Open, class Note>
void open_or_say(Open open, Note note) {
  try {
    open();
  } catch (ProgramEnd& end) {
    end.screen_note = cp437_from_text(note(end.exit_code));
    throw;
  }
}

}  // namespace

void Editor::start_up() {
  console_.clear_screen();
  slot_.install(std::move(exit_handler_));
  show_title();
  open_files();
  ask_start();
  console_.set_text_attribute(colour::light_grey);
  state_.current_index = low16(state_.record_count - start_value_);
  state_.days_back_counter = low16(start_value_);
}

void Editor::show_title() {
  console_.move_cursor(1, 1);
  write_piece(colour::light_blue, std::string("TALLIX v") + tallix_version + " ");
  write_piece(colour::light_cyan, "(04-06-96)");
  console_.move_cursor(1, 2);
  write_piece(colour::light_blue, "Daily history editor: ");
  write_piece(colour::light_cyan, "page, correct, total");
}

void Editor::open_files() {
  open_or_say([&] { config_.open(); },
              [&](std::int16_t error) {
                const std::string name = config_shown_name, folder = config_folder_shown(files_);
                return is_not_found(error) ? name + " is not in " + folder
                                           : name + " in " + folder + " cannot be opened";
              });
  config_.read(config_record_);
  const DosPathLookup history = history_location(files_, config_record_, drives_);
  if (history.problem)
    show_notice(*history.problem);
  else if (history.drive)
    show_notice(mapping_notice(*history.drive));
  open_or_say(
      [&] {
        if (history.problem) run_time_error(path_not_found);
        history_.open(history.found);
      },
      [&](std::int16_t error) {
        const std::string where =
            history.problem ? history_dos_name(config_record_) : shown_path(history.found.path);
        return where + " (the data path of RENEGADE.DAT) " +
               (is_not_found(error) ? "was not found" : "cannot be opened");
      });
  history_.lock();
  if (const auto finished = journal_.recover()) show_recovery(*finished);
  const std::int64_t count = history_.count();
  if (count > most_days) run_time_error(range_check_error);
  state_.record_count = static_cast<std::int16_t>(count);
}

// In place of the notice on row 2: where a drive of the data path went, or why nowhere.
void Editor::show_notice(const Notice& notice) {
  blank_row(2, 79);
  console_.move_cursor(1, 2);
  write_piece(colour::light_blue, cp437_from_text(notice.lead));
  write_piece(colour::light_cyan, cp437_from_text(notice.detail));
}

// Told once, over the notice on row 2; the start prompt follows as always.
void Editor::show_recovery(HistoryCommand finished) {
  blank_row(2, 79);
  console_.move_cursor(1, 2);
  write_piece(colour::light_blue, "HISTORY.DAT: finished an interrupted ");
  write_piece(colour::light_cyan, finished == HistoryCommand::delete_day ? "DELETE" : "INSERT");
}

void Editor::ask_start() {
  const std::int16_t oldest = low16(state_.record_count - 1);
  console_.move_cursor(1, 10);
  write_piece(colour::light_blue, "Your BBS has ");
  console_.set_text_attribute(colour::yellow);
  console_.write_number(oldest);
  write_piece(colour::light_blue, " days of Log Activity");
  console_.end_line();

  write_piece(colour::light_blue, "Start editing from how many days back <");
  write_piece(colour::light_cyan, "Enter");
  write_piece(colour::light_blue, ">=");
  console_.set_text_attribute(colour::yellow);
  console_.write_number(oldest);
  write_piece(colour::light_blue, " : ");
  console_.set_text_attribute(colour::light_cyan);
  // Read whole, as the days-back prompt is: a date with its four-digit year has 10 characters.
  const std::string entry = console_.read_line(Console::line_capacity);
  const DayEntry named = read_day_entry(entry, history_, state_.record_count);
  // Text that is neither a number nor a date counts as 0, the newest day; whatever names no day
  // starts at the oldest, as the empty entry does.
  if (entry.empty())
    start_value_ = state_.record_count;
  else
    start_value_ = named.kind == DayEntry::Kind::other ? 1 : named.target;
  if (start_value_ < 1 || start_value_ > state_.record_count) start_value_ = state_.record_count;
}

}  // namespace tallix
