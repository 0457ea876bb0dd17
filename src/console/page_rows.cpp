#include "console/page_rows.hpp"

#include <string>
#include <string_view>

#include "table/day_row.hpp"

namespace tallix {

namespace {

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

}  // namespace

void draw_page_header(Console& console) {
  console.clear_screen();
  for (const HeaderLine& line : header) {
    console.set_text_attribute(line.attribute);
    console.write_text(line.text);
    console.end_line();
  }
}

void write_day_row(Console& console, DayRecord& buffer, std::int32_t label) {
  if (buffer.date.empty()) buffer.date.assign(empty_date);
  const std::string row = format_day_row(buffer, label);
  console.write_text(row);
  // A row that fills the screen row has already wrapped to the next one: a line end would leave
  // that row empty, and a page of five-digit days would run off the screen. A longer row keeps
  // its two screen rows.
  if (row.size() != static_cast<std::size_t>(Screen::columns)) console.end_line();
}

}  // namespace tallix
