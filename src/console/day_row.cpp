/*
 * Lays out the day table: a three-line header and one row of text for each day record.
 * format_day_row builds the text without a console, and write_day_row puts it on the screen. The
 * column widths in the header and in the row must be changed together, or the figures no longer
 * stand under their titles.
 */
#include "console/day_row.hpp"

#include <string_view>
#include <utility>

#include "console/computed_columns.hpp"

namespace tallix {

namespace {

constexpr std::string_view empty_date = "00/00/00";

struct HeaderLine {
  std::uint8_t attribute;
  std::string_view text;
};

constexpr HeaderLine header[] = {
    {colour::yellow, "Days:        :Mins:    :     :#New:Tim/:Pub :Priv:Fed:   :    :     :    :"},
    {colour::yellow,
     "Back:  Date  :Actv:Call:%Actv:User:User:Post:Post:Bck:Ers:#ULs:UL-k :#DLs:DL-k"},
    {colour::white,
     "====:========:====:====:=====:====:====:====:====:===:===:====:=====:====:====="},
};

// Right-aligned; a wider text is kept whole and pushes the rest of the row right.
std::string cell(std::string text, std::size_t width) {
  // With a width of 5, "42" becomes three blanks and "42", while "123456" stays as it is.
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

// The last header line leaves white set, and write_day_row sets no attribute, so the rows come out
// white unless the caller changes it.
void draw_page_header(Console& console) {
  console.clear_screen();
  for (const HeaderLine& line : header) {
    console.set_text_attribute(line.attribute);
    console.write_text(line.text);
    console.end_line();
  }
}

std::string format_day_row(const DayRecord& record, std::int32_t label) {
  std::string row = cell(std::to_string(label), 4) + ' ';
  row += record.date.empty() ? std::string(empty_date) : record.date.text();
  // Each width is the header's column plus one for the colon before it: Actv has 4 places, so 5
  // here. With label and date the row takes 4 + 1 + 8 + 66 = 79 characters, as the header does.
  const std::pair<std::string, std::size_t> cells[] = {
      {std::to_string(record.active_minutes), 5},
      {std::to_string(record.callers), 5},
      {active_percent(record.active_minutes), 6},
      {std::to_string(record.new_users), 5},
      {minutes_per_caller(record.active_minutes, record.callers), 5},
      {std::to_string(record.public_posts), 5},
      {std::to_string(record.private_posts), 5},
      {std::to_string(record.feedback), 4},
      {std::to_string(record.errors), 4},
      {std::to_string(record.uploads), 5},
      {std::to_string(record.upload_kbytes), 6},
      {std::to_string(record.downloads), 5},
      {std::to_string(record.download_kbytes), 6},
  };
  for (const auto& [text, width] : cells) row += cell(text, width);
  return row;
}

// The placeholder date is stored in the caller's record and remains there after the call;
// format_day_row shows the same text but leaves its record alone.
void write_day_row(Console& console, DayRecord& buffer, std::int32_t label) {
  if (buffer.date.empty()) buffer.date.assign(empty_date);
  console.write_text(format_day_row(buffer, label));
  console.end_line();
}

}  // namespace tallix
