#include "app/editor.hpp"
#include "data/cp437.hpp"
#include "files/bbs_files.hpp"
#include "table/parse_number.hpp"

namespace tallix {

namespace {

// A history longer than the files can count is out of range: the editor keeps the count in
// 16 bits.
constexpr std::int16_t range_check_error = 201;
// A data path whose drive leads to no folder, as DOS fails a path it cannot follow.
constexpr std::int16_t path_not_found = 3;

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
  write_piece(colour::light_blue, "TALLIX v2.20 ");
  write_piece(colour::light_cyan, "(04-06-96)");
  console_.move_cursor(1, 2);
  // Short, so that a report of a failure at start-up begins on this row without wrapping.
  write_piece(colour::light_blue, "Daily history editor: ");
  write_piece(colour::light_cyan, "page, correct, total");
}

void Editor::open_files() {
  config_.open();
  config_.read(config_record_);
  const DosPathLookup history = history_location(files_, config_record_, drives_);
  if (history.problem)
    show_notice(*history.problem);
  else if (history.drive)
    show_notice(mapping_notice(*history.drive));
  if (history.problem) run_time_error(path_not_found);
  history_.open(history.found);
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
  const std::string entry = console_.read_line(8);

  start_value_ =
      entry.empty()
          ? state_.record_count
          : static_cast<std::int32_t>(static_cast<std::uint32_t>(parse_number(entry)) + 1u);
  if (start_value_ < 1 || start_value_ > state_.record_count) start_value_ = state_.record_count;
}

}  // namespace tallix
