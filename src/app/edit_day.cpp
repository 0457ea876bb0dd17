#include <array>
#include <limits>
#include <optional>

#include "app/editor.hpp"
#include "console/page_rows.hpp"
#include "stats/calendar_date.hpp"
#include "table/parse_number.hpp"

namespace tallix {

namespace {

enum class FieldKind { date, counter16, counter32 };

struct EditField {
  int caret_column;
  std::string_view caret_marker;
  std::string_view prompt;
  FieldKind kind;
  std::uint16_t DayRecord::*counter16 = nullptr;
  std::int32_t DayRecord::*counter32 = nullptr;
};

// The twelve fields in the left-to-right order of the row.
constexpr std::array<EditField, 12> edit_fields{{
    {6, "^^^^^^^^", "Enter new value for Date (<Enter>=Old Value)", FieldKind::date},
    {15, "^^^^", "Enter new value for Minutes of Activity (<Enter>=Old Value):",
     FieldKind::counter16, &DayRecord::active_minutes},
    {20, "^^^^", "Enter new value for Callers (<Enter>=Old Value):", FieldKind::counter16,
     &DayRecord::callers},
    {31, "^^^^", "Enter new value for New Users (<Enter>=Old Value):", FieldKind::counter16,
     &DayRecord::new_users},
    {41, "^^^^", "Enter new value for Public Posts (<Enter>=Old Value):", FieldKind::counter16,
     &DayRecord::public_posts},
    {46, "^^^^", "Enter new value for Private Posts (<Enter>=Old Value):", FieldKind::counter16,
     &DayRecord::private_posts},
    {51, "^^^", "Enter new value for Feedback (<Enter>=Old Value):", FieldKind::counter16,
     &DayRecord::feedback},
    {55, "^^^", "Enter new value for Errors (<Enter>=Old Value):", FieldKind::counter16,
     &DayRecord::errors},
    {59, "^^^^", "Enter new value for Number of Uploads (<Enter>=Old Value):", FieldKind::counter16,
     &DayRecord::uploads},
    {64, "^^^^^", "Enter new value for K-byte Uploaded (<Enter>=Old Value):", FieldKind::counter32,
     nullptr, &DayRecord::upload_kbytes},
    {70, "^^^^", "Enter new value for Number of Downloads (<Enter>=Old Value):",
     FieldKind::counter16, &DayRecord::downloads},
    {75, "^^^^^", "Enter new value for K-byte Downloaded (<Enter>=Old Value):",
     FieldKind::counter32, nullptr, &DayRecord::download_kbytes},
}};

// A counter entry as the number parser reads it, when that is what was typed: a whole number,
// or 0 for blanks or a sign alone, which the parser reads as 0 too. Nullopt for other text,
// which the parser would read as a 0 that nobody typed.
std::optional<std::int32_t> typed_number(std::string_view entry) {
  if (const auto number = parse_whole_number(entry)) return number;
  if (is_blanks_and_sign(entry)) return 0;
  return std::nullopt;
}

// Stores the entry, unless it would store what was not typed: a number out of the field's range
// (a counter holds 0 to 65535), text that is no number, a date longer than the field. False then,
// and the field is asked again.
bool apply_entry(const EditField& field, std::string_view entry, DayRecord& record) {
  if (entry.empty()) return true;
  if (field.kind == FieldKind::date) return enter_date(record.date, entry);
  const std::optional<std::int32_t> number = typed_number(entry);
  if (!number) return false;
  if (field.kind == FieldKind::counter32) {
    record.*field.counter32 = *number;
    return true;
  }
  if (*number < 0 || *number > std::numeric_limits<std::uint16_t>::max()) return false;
  record.*field.counter16 = static_cast<std::uint16_t>(*number);
  return true;
}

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
  const auto ask_field = [this](const EditField& field) {
    blank_edit_area();
    show_edit_row();
    console_.set_text_attribute(colour::yellow);
    console_.move_cursor(field.caret_column, 21);
    console_.write_text(field.caret_marker);
    open_prompt_line();
    console_.write_text(field.prompt);
    if (field.kind == FieldKind::date) {
      console_.end_line();
      write_piece(colour::light_cyan, ": ");
    } else {
      write_piece(colour::light_cyan, " ");
      console_.end_line();
    }
  };
  for (const EditField& field : edit_fields) {
    ask_field(field);
    // Read whole, so that nothing is stored that was not typed.
    while (!apply_entry(field, console_.read_line(Console::line_capacity), record_)) {
      console_.bell();
      blank_row(24, 80);  // the refused entry, and what of it ran on to row 25
      blank_row(25, 79);
      ask_field(field);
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
