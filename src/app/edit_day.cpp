#include <array>

#include "app/editor.hpp"
#include "console/page_rows.hpp"
#include "data/day_fields.hpp"
#include "stats/field_entry.hpp"

namespace tallix {

namespace {

// What E shows for each field, in the order of day_fields: the row's order, left to right.
struct EditField {
  int caret_column;
  std::string_view caret_marker;
  std::string_view prompt;
};

constexpr std::array<EditField, 12> edit_fields{{
    {6, "^^^^^^^^", "Enter new value for Date (<Enter>=Old Value)"},
    {15, "^^^^", "Enter new value for Minutes of Activity (<Enter>=Old Value):"},
    {20, "^^^^", "Enter new value for Callers (<Enter>=Old Value):"},
    {31, "^^^^", "Enter new value for New Users (<Enter>=Old Value):"},
    {41, "^^^^", "Enter new value for Public Posts (<Enter>=Old Value):"},
    {46, "^^^^", "Enter new value for Private Posts (<Enter>=Old Value):"},
    {51, "^^^", "Enter new value for Feedback (<Enter>=Old Value):"},
    {55, "^^^", "Enter new value for Errors (<Enter>=Old Value):"},
    {59, "^^^^", "Enter new value for Number of Uploads (<Enter>=Old Value):"},
    {64, "^^^^^", "Enter new value for K-byte Uploaded (<Enter>=Old Value):"},
    {70, "^^^^", "Enter new value for Number of Downloads (<Enter>=Old Value):"},
    {75, "^^^^^", "Enter new value for K-byte Downloaded (<Enter>=Old Value):"},
}};
static_assert(edit_fields.size() == day_fields.size());

}  // namespace

void Editor::edit_command() {
  state_.edit_pending = true;
  if (!days_back_prompt("EDIT, ", "<Enter>=Abort:")) return;
  history_.seek(state_.record_count - target_value_);
  console_.move_cursor(1, 20);
}

void Editor::edit_day() {
  if (target_value_ < 0 || target_value_ > state_.record_count) return;
  blank_row(24, 74);
  // The field's step, from a blank edit area to the cursor where its entry is typed.
  const auto ask_field = [this](const EditField& field, const DayField& stored) {
    blank_edit_area();
    show_edit_row();
    console_.set_text_attribute(colour::yellow);
    console_.move_cursor(field.caret_column, 21);
    console_.write_text(field.caret_marker);
    open_prompt_line();
    console_.write_text(field.prompt);
    if (!stored.is_number()) {
      console_.end_line();
      write_piece(colour::light_cyan, ": ");
    } else {
      write_piece(colour::light_cyan, " ");
      console_.end_line();
    }
  };
  for (std::size_t i = 0; i < edit_fields.size(); ++i) {
    ask_field(edit_fields[i], day_fields[i]);
    // Read whole, so that nothing is stored that was not typed; an empty entry keeps the field.
    while (enter_field(record_, day_fields[i], console_.read_line(Console::line_capacity)) ==
           FieldEntry::refused) {
      console_.bell();
      blank_row(24, 80);  // the refused entry, and what of it ran on to row 25
      blank_row(25, 79);
      ask_field(edit_fields[i], day_fields[i]);
    }
  }
  history_.seek(state_.record_count - target_value_);
  history_.write(record_);
  history_.sync();
  draw_page_header(console_);
  state_.current_index = low16(state_.record_count - state_.page_top);
  history_.seek(state_.current_index);
  state_.days_back_counter = state_.page_top;
  state_.rows_on_page = 1;
}

void Editor::show_edit_row() {
  console_.move_cursor(1, 20);
  console_.set_text_attribute(colour::light_red);
  write_day_row(console_, record_, target_value_ - 1);
}

void Editor::blank_edit_area() {
  blank_row(20, 79);
  blank_row(21, 79);
  blank_row(24, 73);
}

void Editor::open_prompt_line() {
  console_.set_text_attribute(colour::light_blue);
  blank_row(23, 74);
  console_.move_cursor(1, 23);
}

}  // namespace tallix
