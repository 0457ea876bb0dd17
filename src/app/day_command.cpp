#include "app/day_entry.hpp"
#include "app/editor.hpp"
#include "console/page_rows.hpp"
#include "files/bbs_files.hpp"

namespace tallix {

void Editor::day_command() {
  switch (to_upper(state_.command_key)) {
    case 'D':
      delete_day();
      break;
    case 'I':
      insert_day();
      break;
    case 'E':
      edit_command();
      break;
    default:
      break;
  }
}

// True when the entry names a days-back number from -1 to record_count - 1: that number, or
// the date of exactly one day. Text that is neither names no day; a date that no day has, or
// several days (doubled ones, named by their numbers), names none either and rings the bell.
bool Editor::days_back_prompt(std::string_view command_word, std::string_view tail) {
  blank_row(24, 73);
  console_.move_cursor(1, 24);
  write_piece(colour::light_blue, "Which \"Days Back\" Number to ");
  write_piece(colour::light_red, command_word);
  write_piece(colour::light_blue, tail);
  write_piece(colour::light_cyan, " ");
  // Read whole: a history of more than 9999 days has days of five digits.
  days_back_entry_ = console_.read_line(Console::line_capacity);
  const DayEntry named = read_day_entry(days_back_entry_, history_, state_.record_count);
  target_value_ = named.kind == DayEntry::Kind::other ? beyond_any_history : named.target;
  if (named.is_unmatched_date()) console_.bell();
  return !days_back_entry_.empty() && target_value_ <= state_.record_count && target_value_ >= 0;
}

void Editor::delete_day() {
  // -1 would remove the newest day: a stray key must never do that, so it aborts like an
  // empty entry.
  if (!days_back_prompt("DELETE, ", "<Enter>=Abort:") || target_value_ == 0) {
    abort_ending();
    return;
  }
  const std::int32_t count = state_.record_count;
  journal_.run(HistoryCommand::delete_day, count - target_value_, count, [&] {
    for (std::int32_t i = count - target_value_ + 1; i < count; ++i) {
      history_.seek(i);
      history_.read(record_);
      history_.seek(i - 1);
      history_.write(record_);
    }
    // Cut before anything is written to the screen, so that a break arriving during the moves
    // takes effect only once the file holds each day once.
    history_.seek(history_.count() - 1);
    history_.truncate();
  });
  state_.record_count = static_cast<std::int16_t>(history_.count());
  draw_page_header(console_);
  state_.current_index = low16(state_.record_count - (state_.page_top - 1));
  history_.seek(state_.current_index);
  state_.days_back_counter = low16(state_.page_top - 1);
  state_.rows_on_page = 1;
}

void Editor::insert_day() {
  // A full history cannot take another day: its count would leave the 16-bit range.
  if (!days_back_prompt("INSERT ", "before, <Enter>=Abort:") || state_.record_count == most_days) {
    abort_ending();
    return;
  }
  const std::int32_t count = state_.record_count;
  const std::int32_t chosen = count - target_value_;
  journal_.run(HistoryCommand::insert_day, chosen, count, [&] {
    for (std::int32_t i = count - 1; i >= chosen; --i) {
      history_.seek(i);
      history_.read(record_);
      history_.seek(i + 1);
      history_.write(record_);
    }
    record_ = empty_day();
    history_.seek(chosen);
    history_.write(record_);
  });
  draw_page_header(console_);
  state_.record_count = static_cast<std::int16_t>(history_.count());
  state_.current_index = low16(state_.record_count - (state_.page_top + 1));
  history_.seek(state_.current_index);
  state_.days_back_counter = low16(state_.page_top + 1);
  state_.rows_on_page = 1;
}

void Editor::abort_ending() {
  state_.current_index = low16(state_.record_count - state_.page_top);
  history_.seek(state_.current_index);
  state_.days_back_counter = state_.page_top;
  state_.rows_on_page = 1;
}

}  // namespace tallix
