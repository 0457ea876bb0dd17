/*
 * Shows the history in pages of up to 15 days and takes one command key after each. A state
 * machine reads days forward from current_index; at the end of a page or of the file it prompts,
 * and the key decides whether it pages on, pages back, changes a day or quits. Commands steer the
 * loop through state_, leaving the position and row count from which the next step goes on.
 */
#include "app/editor.hpp"
#include "console/page_rows.hpp"

namespace tallix {

namespace {

constexpr std::int16_t rows_per_page = 15;
constexpr int command_row = 24;

}  // namespace

void Editor::write_piece(std::uint8_t attribute, std::string_view text) {
  console_.set_text_attribute(attribute);
  console_.write_text(text);
}

void Editor::blank_row(int row, int spaces) {
  console_.move_cursor(1, row);
  console_.write_spaces(spaces);
}

// The loop of the page browser; each step names the one that follows.
void Editor::page_browser() {
  enum class Step { row_test, row_step, show_row, command_step, previous_page, edit_check, redraw };
  draw_page_header(console_);
  state_.rows_on_page = 0;
  Step step = Step::row_test;
  for (;;) {
    switch (step) {
      case Step::row_test:
        // An index outside the file is never read: an empty history goes straight to the prompt.
        step = state_.current_index >= 0 && state_.current_index < state_.record_count
                   ? Step::row_step
                   : Step::command_step;
        break;
      case Step::row_step:
        state_.rows_on_page = low16(state_.rows_on_page + 1);
        // Kept until the next page starts: delete, insert, edit and previous page all work out
        // their new position from it.
        if (state_.rows_on_page == 1) state_.page_top = state_.days_back_counter;
        history_.seek(state_.current_index);
        history_.read(record_);
        step = Step::show_row;
        break;
      case Step::show_row:
        show_row();
        step = state_.current_index == state_.record_count || state_.rows_on_page == rows_per_page
                   ? Step::command_step
                   : Step::row_test;
        break;
      case Step::command_step:
        blank_row(command_row, 68);
        read_command();
        if (state_.command_key == 'Q') quit();
        if (state_.command_key == 'P') {
          step = Step::previous_page;
        } else {
          day_command();
          step = Step::edit_check;
        }
        break;
      case Step::previous_page:
        step = previous_page() ? Step::redraw : Step::command_step;
        break;
      case Step::edit_check:
        if (!state_.edit_pending) {
          step = Step::redraw;
        } else if (!edit_chosen_day()) {
          step = Step::command_step;
        } else if (state_.current_index < 0 || state_.current_index >= state_.record_count) {
          step = Step::command_step;  // after the editor: nothing to show on this page
        } else {
          // The page's first row, already counted by the editor.
          history_.read(record_);
          // Skips row_step, which would count this row twice; page_top still holds from before the
          // edit.
          step = Step::show_row;
        }
        break;
      case Step::redraw:
        // After the newest day there is no next page, so Enter leaves the rows on screen and only
        // prompts again.
        if (state_.current_index < state_.record_count) {
          state_.rows_on_page = 0;
          draw_page_header(console_);
        }
        step = Step::row_test;
        break;
    }
  }
}

// Shows the record buffer as the row of the day at current_index and advances.
void Editor::show_row() {
  console_.set_text_attribute(colour::cyan);
  // The counter is one more than the number shown: the newest day has counter 1 and shows as 0.
  write_day_row(console_, record_, state_.days_back_counter - 1);
  state_.current_index = low16(state_.current_index + 1);
  state_.days_back_counter = low16(state_.days_back_counter - 1);
}

// False when the command is refused.
bool Editor::previous_page() {
  // After a full page this is page_top again: top 40 leaves the counter at 25, and 25 + 15 = 40.
  const std::int16_t back = low16(state_.days_back_counter + rows_per_page);
  if (back >= start_value_) return false;
  if (back >= state_.record_count) return false;
  state_.days_back_counter = low16(state_.page_top + rows_per_page);
  // Stops at the oldest day: with 50 days and top 40, 55 becomes 50 and the index 0.
  if (state_.days_back_counter >= state_.record_count)
    state_.days_back_counter = state_.record_count;
  state_.current_index = low16(state_.record_count - state_.days_back_counter);
  return true;
}

// After E: false when the entry names no day; otherwise edits that day and returns true.
bool Editor::edit_chosen_day() {
  // Cleared before the checks, so that a refused entry does not make the next command look like an
  // edit.
  state_.edit_pending = false;
  if (days_back_entry_.empty() || target_value_ > state_.record_count || target_value_ < 1) {
    blank_row(20, 77);
    blank_row(21, 77);
    blank_row(command_row, 77);
    return false;
  }
  // Relies on edit_command having moved the file to the chosen day; the entries it returns early
  // on are refused above.
  history_.read(record_);
  edit_day();
  return true;
}

void Editor::read_command() {
  console_.move_cursor(1, command_row);
  write_piece(colour::light_blue, "<");
  write_piece(colour::light_cyan, "Enter");
  write_piece(colour::light_blue, ">=Next Page, (");
  write_piece(colour::light_cyan, "D");
  write_piece(colour::light_blue, ")elete, (");
  write_piece(colour::light_cyan, "E");
  write_piece(colour::light_blue, ")dit, (");
  write_piece(colour::light_cyan, "I");
  write_piece(colour::light_blue, ")nsert, (");
  write_piece(colour::light_cyan, "P");
  write_piece(colour::light_blue, ")revious Page, (");
  write_piece(colour::light_cyan, "Q");
  write_piece(colour::light_blue, ")uit: ");
  console_.set_text_attribute(colour::light_cyan);
  state_.command_key = to_upper(console_.read_key());
  console_.write_text(std::string(1, static_cast<char>(state_.command_key)));
  console_.end_line();
  console_.wait_ms(100);
}

}  // namespace tallix
