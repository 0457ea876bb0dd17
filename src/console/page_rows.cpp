#include "console/page_rows.hpp"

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
  console.write_text(format_day_row(buffer, label));
  console.end_line();
}

}  // namespace tallix
