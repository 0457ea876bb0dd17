#include "render/chart.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "render/chart_data.hpp"
#include "render/chart_scale.hpp"
#include "render/svg_writer.hpp"
#include "stats/wording.hpp"

namespace tallix {

namespace {

// Narrower slots than this are drawn as one area instead of bars.
constexpr double narrowest_bar_slot = 2;
constexpr double widest_bar = 48;
constexpr double date_label_room = 90;
constexpr const char* text_colour = "#222222";
constexpr const char* note_colour = "#a40000";

// Where a drawing puts its parts. The wide one is the standalone chart and a page's drawing for
// a wide screen; the narrow one keeps its text as large on a phone (its width about a phone's,
// so that it is drawn at about its own size): the title, the notes and each panel's name on
// lines of their own, fewer dates under it, and panels taller than wide.
struct ChartLayout {
  double width;
  double plot_left;
  double plot_right;
  double font_size;
  double title_size;
  const char* class_name;
  const char* id_prefix;  // the narrow drawing's ids apart from the wide one's on the same page
};
constexpr ChartLayout wide_layout{960, 80, 930, 12, 18, "wide", ""};
constexpr ChartLayout narrow_layout{350, 44, 342, 12, 15, "narrow", "narrow-"};

// The wide drawing's panels and height, as they always were.
constexpr double wide_panels[2][2] = {{86, 276}, {306, 496}};
constexpr double wide_height = 540;
// The narrow one's, below its lines of text.
constexpr double narrow_line = 18;
constexpr double narrow_panel_height = 150;

// A kind of line, by its class for a page that styles the chart (a dark one, say) and its colour.
// Every line and bar stands out from the ground by at least 3:1, the grid's too (drawn dotted,
// so that it stays behind the bars).
struct Stroke {
  const char* class_name;
  const char* colour;
  const char* extra;
};
constexpr Stroke grid_stroke{"grid", "#8c8c8c", " stroke-dasharray=\"1 3\""};
constexpr Stroke axis_stroke{"axis", "#555555", ""};

// One panel of the chart for each of the two figures, callers above.
struct Series {
  const char* id;
  const char* title;
  const char* unit;
  const char* colour;
  std::uint64_t ChartFigures::*field;
};

constexpr Series series_list[] = {
    {"callers", "Callers", "callers", "#3465a4", &ChartFigures::callers},
    {"minutes", "Active minutes", "active minutes", "#d06f12", &ChartFigures::active_minutes}};

struct Panel {
  double top;
  double bottom;
};

class SvgChart {
 public:
  // `lines`: how many lines of text the narrow drawing has above its panels.
  SvgChart(std::ostream& out, const ChartLayout& layout, int lines)
      : out_(out), layout_(layout), plot_width_(layout.plot_right - layout.plot_left) {
    if (narrow()) {
      double at = narrow_line * (lines + 1);
      for (Panel& panel : panels_) {
        at += narrow_line + 8;  // the panel's name
        panel = {at, at + narrow_panel_height};
        at = panel.bottom + 8;
      }
      height_ = at + 20;  // the dates
    } else {
      for (std::size_t i = 0; i < panels_.size(); ++i)
        panels_[i] = {wide_panels[i][0], wide_panels[i][1]};
      height_ = wide_height;
    }
  }

  // Inside an HTML page the chart is an element of it: no XML declaration, and an image to
  // assistive technology, named by its title and described by `description`.
  void begin(const std::string& title, const std::string& description, bool standalone) {
    if (standalone) out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
         << (standalone ? "version=\"1.1\"" : "role=\"img\"");
    if (!standalone) out_ << " class=\"" << layout_.class_name << '"';
    out_ << " width=\"" << svg_number(layout_.width) << "\" height=\"" << svg_number(height_)
         << "\" viewBox=\"0 0 " << svg_number(layout_.width) << ' ' << svg_number(height_)
         << "\">\n"
         << "<title>" << xml_escaped(title) << "</title>\n"
         << "<desc>" << xml_escaped(description) << "</desc>\n"
         << "<g font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\""
         << svg_number(layout_.font_size) << "\" fill=\"" << text_colour << "\">\n"
         << "<rect class=\"ground\" width=\"" << svg_number(layout_.width) << "\" height=\""
         << svg_number(height_) << "\" fill=\"#ffffff\"/>\n";
  }

  void end() { out_ << "</g>\n</svg>\n"; }

  void text(double x, double y, const std::string& content, const char* anchor,
            const std::string& extra = "") {
    out_ << "<text x=\"" << svg_number(x) << "\" y=\"" << svg_number(y) << "\" text-anchor=\""
         << anchor << '"' << (extra.empty() ? "" : " ") << extra << '>' << xml_escaped(content)
         << "</text>\n";
  }

  void line(double x1, double y1, double x2, double y2, const Stroke& stroke) {
    out_ << "<line class=\"" << stroke.class_name << "\" x1=\"" << svg_number(x1) << "\" y1=\""
         << svg_number(y1) << "\" x2=\"" << svg_number(x2) << "\" y2=\"" << svg_number(y2)
         << "\" stroke=\"" << stroke.colour << '"' << stroke.extra << "/>\n";
  }

  // The wide drawing's lines above the panels: the title and the subtitle centred, the note
  // on the right.
  void title(const std::string& content) {
    text(layout_.width / 2, 28, content, "middle",
         "font-size=\"" + svg_number(layout_.title_size) + "\" font-weight=\"bold\"");
  }
  void subtitle(const std::string& content) {
    text(layout_.width / 2, 48, content, "middle", "class=\"subtitle\"");
  }
  void note(const std::string& content) {
    text(layout_.plot_right, 70, content, "end", note_attributes());
  }

  // The narrow drawing's lines above the panels, one under the other from the left; the first
  // is its title.
  void stacked_lines(const std::vector<std::string>& lines, const std::string& undated) {
    double y = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      y += narrow_line;
      text(8, y, lines[i], "start",
           i == 0 ? "font-size=\"" + svg_number(layout_.title_size) + "\" font-weight=\"bold\""
                  : std::string("class=\"subtitle\""));
    }
    if (!undated.empty()) text(8, y + narrow_line, undated, "start", note_attributes());
  }

  // The text in the middle of where the panels would be.
  void message(const std::string& content) {
    text(layout_.width / 2, (panels_[0].top + panels_[1].bottom) / 2, content, "middle",
         "class=\"message\" font-size=\"16\"");
  }

  void draw(const ChartTable& table, std::int64_t undated);

 private:
  bool narrow() const { return &layout_ == &narrow_layout; }
  std::string id(const char* name) const { return std::string(layout_.id_prefix) + name; }
  static std::string note_attributes() {
    return std::string("class=\"note\" fill=\"") + note_colour + '"';
  }

  double x_of(double day) const {
    return layout_.plot_left +
           (day - static_cast<double>(first_)) / static_cast<double>(end_ - first_) * plot_width_;
  }

  void draw_time_axis();
  void draw_value_axis(const Series& series, const Panel& panel,
                       const std::vector<ValueTick>& ticks);
  void draw_bars(const Series& series, const Panel& panel, double top_value);
  void draw_area(const Series& series, const Panel& panel, double top_value);
  void draw_legend();
  void draw_panel_names();
  void key(double x, double y, const Series& series);

  std::ostream& out_;
  const ChartLayout& layout_;
  double plot_width_;
  std::array<Panel, 2> panels_{};
  double height_ = 0;
  const ChartTable* table_ = nullptr;
  std::int64_t first_ = 0;
  std::int64_t end_ = 1;
};

std::string subtitle_of(const ChartTable& table, bool with_weeks) {
  const PeriodKind kind = table.kind();
  std::string subtitle = "Sums per " + period_name(kind);
  if (with_weeks && kind == PeriodKind::week) subtitle += " (weeks start on Monday)";
  return subtitle + ", " +
         counted(table.last_period() - table.first_period() + 1, period_name(kind));
}

void SvgChart::draw(const ChartTable& table, std::int64_t undated) {
  table_ = &table;
  first_ = table.start_day(table.first_period());
  end_ = table.start_day(table.last_period() + 1);
  const std::int64_t slots = table.last_period() - table.first_period() + 1;
  const bool as_bars = plot_width_ / static_cast<double>(slots) >= narrowest_bar_slot;

  if (narrow()) {
    draw_panel_names();
  } else {
    subtitle(subtitle_of(table, true));
    if (undated > 0) note(undated_note(undated));
    draw_legend();
  }

  draw_time_axis();
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    const Series& series = series_list[i];
    std::uint64_t largest = 0;
    for (std::int64_t period = table.first_period(); period <= table.last_period(); ++period)
      largest = std::max(largest, table.figures(period).*series.field);
    const std::vector<ValueTick> ticks = value_ticks(largest);
    draw_value_axis(series, panels_[i], ticks);
    const double top_value = static_cast<double>(ticks.back().value);
    if (as_bars)
      draw_bars(series, panels_[i], top_value);
    else
      draw_area(series, panels_[i], top_value);
    line(layout_.plot_left, panels_[i].bottom, layout_.plot_right, panels_[i].bottom, axis_stroke);
  }
}

void SvgChart::draw_time_axis() {
  const auto ticks =
      date_ticks(first_, end_, static_cast<std::size_t>(plot_width_ / date_label_room));
  out_ << "<g id=\"" << id("time-axis") << "\">\n";
  for (const DateTick& tick : ticks) {
    const double x = x_of(tick.day);
    for (const Panel& panel : panels_) line(x, panel.top, x, panel.bottom + 4, grid_stroke);
    // The narrow drawing's labels stay inside it: the first from its tick on, the last up to it.
    const char* anchor = "middle";
    if (narrow() && &tick == &ticks.front() && x < layout_.plot_left + date_label_room / 2)
      anchor = "start";
    else if (narrow() && &tick == &ticks.back() && x > layout_.plot_right - date_label_room / 2)
      anchor = "end";
    text(x, panels_[1].bottom + 18, tick.label, anchor);
  }
  out_ << "</g>\n";
}

void SvgChart::draw_value_axis(const Series& series, const Panel& panel,
                               const std::vector<ValueTick>& ticks) {
  const double top_value = static_cast<double>(ticks.back().value);
  out_ << "<g id=\"" << id(series.id) << "-axis\">\n";
  for (const ValueTick& tick : ticks) {
    const double y =
        panel.bottom - static_cast<double>(tick.value) / top_value * (panel.bottom - panel.top);
    line(layout_.plot_left - 4, y, layout_.plot_right, y, grid_stroke);
    text(layout_.plot_left - 7, y + 4, tick.label, "end");
  }
  line(layout_.plot_left, panel.top, layout_.plot_left, panel.bottom, axis_stroke);
  if (!narrow()) {
    const double middle = (panel.top + panel.bottom) / 2;
    text(18, middle, series.title, "middle",
         "transform=\"rotate(-90 18 " + svg_number(middle) + ")\"");
  }
  out_ << "</g>\n";
}

// A bar for every period with days, and between bars a gap of a fifth of the slot, at least a
// unit, where the slot leaves room for one.
void SvgChart::draw_bars(const Series& series, const Panel& panel, double top_value) {
  const ChartTable& table = *table_;
  const double scale = (panel.bottom - panel.top) / top_value;
  out_ << "<g id=\"" << id(series.id) << "\" class=\"" << series.id << "\" fill=\"" << series.colour
       << "\">\n";
  for (std::int64_t period = table.first_period(); period <= table.last_period(); ++period) {
    const ChartFigures& figures = table.figures(period);
    if (figures.days == 0) continue;
    const std::int64_t start = table.start_day(period);
    const double left = x_of(static_cast<double>(start));
    const double slot = x_of(static_cast<double>(table.start_day(period + 1))) - left;
    const double width = slot >= 3 ? std::min(slot - std::max(slot * 0.2, 1.0), widest_bar) : slot;
    const std::uint64_t value = figures.*series.field;
    const double height = static_cast<double>(value) * scale;
    out_ << "<rect x=\"" << svg_number(left + (slot - width) / 2) << "\" y=\""
         << svg_number(panel.bottom - height) << "\" width=\"" << svg_number(width)
         << "\" height=\"" << svg_number(height) << "\"><title>"
         << period_label(date_of_day_number(start), table.kind()) << ": " << std::to_string(value)
         << ' ' << series.unit << "</title></rect>\n";
  }
  out_ << "</g>\n";
}

// Steps over every period from the first to the last, periods without days at zero.
void SvgChart::draw_area(const Series& series, const Panel& panel, double top_value) {
  const ChartTable& table = *table_;
  const double scale = (panel.bottom - panel.top) / top_value;
  out_ << "<path id=\"" << id(series.id) << "\" class=\"" << series.id << "\" fill=\""
       << series.colour << "\" d=\"M" << svg_number(layout_.plot_left) << ' '
       << svg_number(panel.bottom);
  for (std::int64_t period = table.first_period(); period <= table.last_period(); ++period) {
    const double value = static_cast<double>(table.figures(period).*series.field);
    out_ << 'V' << svg_number(panel.bottom - value * scale) << 'H'
         << svg_number(x_of(static_cast<double>(table.start_day(period + 1))));
  }
  out_ << 'V' << svg_number(panel.bottom) << "Z\"/>\n";
}

void SvgChart::key(double x, double y, const Series& series) {
  out_ << "<rect class=\"" << series.id << "\" x=\"" << svg_number(x) << "\" y=\"" << svg_number(y)
       << "\" width=\"12\" height=\"12\" fill=\"" << series.colour << "\"/>\n";
}

void SvgChart::draw_legend() {
  const std::string per = " per " + period_name(table_->kind());
  double x = layout_.plot_left;
  out_ << "<g id=\"legend\">\n";
  for (const Series& series : series_list) {
    key(x, 61, series);
    const std::string label = series.title + per;
    text(x + 18, 71, label, "start");
    // Room for the label at about 7 pixels a character.
    x += 18 + 7 * static_cast<double>(label.size()) + 24;
  }
  out_ << "</g>\n";
}

// The narrow drawing's legend: each panel's name and colour above it.
void SvgChart::draw_panel_names() {
  const std::string per = " per " + period_name(table_->kind());
  out_ << "<g id=\"" << id("legend") << "\">\n";
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    const double y = panels_[i].top - 12;
    key(layout_.plot_left, y - 10, series_list[i]);
    text(layout_.plot_left + 18, y, series_list[i].title + per, "start");
  }
  out_ << "</g>\n";
}

// The largest of a figure over the periods, and the first period that has it.
std::pair<std::uint64_t, std::int64_t> peak(const ChartTable& table,
                                            std::uint64_t ChartFigures::*field) {
  std::pair<std::uint64_t, std::int64_t> best{0, table.first_period()};
  for (std::int64_t period = table.first_period(); period <= table.last_period(); ++period)
    if (table.figures(period).*field > best.first) best = {table.figures(period).*field, period};
  return best;
}

std::string label_of(const ChartTable& table, std::int64_t period) {
  return period_label(date_of_day_number(table.start_day(period)), table.kind());
}

// What the chart shows, in words, for those who cannot see it.
std::string description(const ChartData& data) {
  std::string text;
  if (!data.table) {
    text = data.span.days == 0 ? "No days." : "No days with a readable date.";
  } else {
    const ChartTable& table = *data.table;
    const std::string per = period_name(table.kind());
    const std::int64_t slots = table.last_period() - table.first_period() + 1;
    const auto [callers, callers_period] = peak(table, &ChartFigures::callers);
    const auto [minutes, minutes_period] = peak(table, &ChartFigures::active_minutes);
    text = "Callers and active minutes per " + per + " over " + counted(slots, per) + ", " +
           label_of(table, table.first_period()) +
           (slots > 1 ? " to " + label_of(table, table.last_period()) : "") +
           ". Most callers in a " + per + ": " + std::to_string(callers) + " (" +
           label_of(table, callers_period) + "); most active minutes: " + std::to_string(minutes) +
           " (" + label_of(table, minutes_period) + ").";
  }
  if (data.span.undated > 0) text += ' ' + undated_note(data.span.undated) + '.';
  return text;
}

void draw_chart(std::ostream& out, const ChartData& data, const ChartLayout& layout,
                bool standalone) {
  const std::string heading = "Callers and active minutes";
  const std::string range = data.span.first ? data.span.range_text() : "";
  const std::string title = heading + (range.empty() ? "" : ", " + range);
  const std::string undated = data.span.undated > 0 ? undated_note(data.span.undated) : "";
  // The narrow drawing's lines: the title, its range and the subtitle apart, the weeks' start
  // a line of its own.
  std::vector<std::string> lines;
  if (&layout == &narrow_layout) {
    lines.push_back(heading);
    if (!range.empty()) lines.push_back(range);
    if (data.table) {
      lines.push_back(subtitle_of(*data.table, false));
      if (data.table->kind() == PeriodKind::week) lines.emplace_back("Weeks start on Monday");
    }
  }
  SvgChart chart(out, layout, static_cast<int>(lines.size()) + (undated.empty() ? 0 : 1));
  chart.begin(title, description(data), standalone);
  if (lines.empty())
    chart.title(title);
  else
    chart.stacked_lines(lines, undated);
  if (data.table) {
    chart.draw(*data.table, data.span.undated);
  } else {
    chart.message(data.span.days == 0 ? "no days" : "no days with a readable date");
    if (lines.empty() && !undated.empty()) chart.note(undated);
  }
  chart.end();
}

}  // namespace

void write_chart(std::ostream& out, DaySource& days, const ChartOptions& options) {
  draw_chart(out, gather_chart_data(days, options.by), wide_layout, true);
}

void write_inline_chart(std::ostream& out, const ChartData& data, ChartShape shape) {
  draw_chart(out, data, shape == ChartShape::narrow ? narrow_layout : wide_layout, false);
}

}  // namespace tallix
