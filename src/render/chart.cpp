#include "render/chart.hpp"

#include <algorithm>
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

constexpr double chart_width = 960;
constexpr double chart_height = 540;
constexpr double plot_left = 80;
constexpr double plot_right = 930;
constexpr double plot_width = plot_right - plot_left;
// Narrower slots than this are drawn as one area instead of bars.
constexpr double narrowest_bar_slot = 2;
constexpr double widest_bar = 48;
constexpr double date_label_room = 90;
constexpr const char* text_colour = "#222222";
constexpr const char* note_colour = "#a40000";

// A kind of line, by its class for a page that styles the chart (a dark one, say) and its colour.
struct Stroke {
  const char* class_name;
  const char* colour;
};
constexpr Stroke grid_stroke{"grid", "#dddddd"};
constexpr Stroke axis_stroke{"axis", "#555555"};

// One panel of the chart for each of the two figures, callers above.
struct Series {
  const char* id;
  const char* title;
  const char* unit;
  const char* colour;
  double top;
  double bottom;
  std::uint64_t ChartFigures::*field;
};

constexpr Series series_list[] = {
    {"callers", "Callers", "callers", "#3465a4", 86, 276, &ChartFigures::callers},
    {"minutes", "Active minutes", "active minutes", "#e07b1a", 306, 496,
     &ChartFigures::active_minutes}};

class SvgChart {
 public:
  explicit SvgChart(std::ostream& out) : out_(out) {}

  // Inside an HTML page the chart is an element of it: no XML declaration, and an image to
  // assistive technology, named by its title and described by `description`.
  void begin(const std::string& title, const std::string& description, bool standalone) {
    if (standalone) out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
         << (standalone ? "version=\"1.1\"" : "role=\"img\"") << " width=\""
         << svg_number(chart_width) << "\" height=\"" << svg_number(chart_height)
         << "\" viewBox=\"0 0 " << svg_number(chart_width) << ' ' << svg_number(chart_height)
         << "\">\n"
         << "<title>" << xml_escaped(title) << "</title>\n"
         << "<desc>" << xml_escaped(description) << "</desc>\n"
         << "<g font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"12\" fill=\""
         << text_colour << "\">\n"
         << "<rect class=\"ground\" width=\"" << svg_number(chart_width) << "\" height=\""
         << svg_number(chart_height) << "\" fill=\"#ffffff\"/>\n";
    text(chart_width / 2, 28, title, "middle", "font-size=\"18\" font-weight=\"bold\"");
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
         << "\" stroke=\"" << stroke.colour << "\"/>\n";
  }

  void note(const std::string& content) {
    text(plot_right, 70, content, "end", std::string("class=\"note\" fill=\"") + note_colour + '"');
  }

  // The text in the middle of where the panels would be.
  void message(const std::string& content) {
    text(chart_width / 2, (series_list[0].top + series_list[1].bottom) / 2, content, "middle",
         "class=\"message\" font-size=\"16\"");
  }

  void draw(const ChartTable& table, std::int64_t undated);

 private:
  double x_of(double day) const {
    return plot_left +
           (day - static_cast<double>(first_)) / static_cast<double>(end_ - first_) * plot_width;
  }

  void draw_time_axis();
  void draw_value_axis(const Series& series, const std::vector<ValueTick>& ticks);
  void draw_bars(const Series& series, double top_value);
  void draw_area(const Series& series, double top_value);
  void draw_legend();

  std::ostream& out_;
  const ChartTable* table_ = nullptr;
  std::int64_t first_ = 0;
  std::int64_t end_ = 1;
};

void SvgChart::draw(const ChartTable& table, std::int64_t undated) {
  table_ = &table;
  const PeriodKind kind = table.kind();
  first_ = table.start_day(table.first_period());
  end_ = table.start_day(table.last_period() + 1);
  const std::int64_t slots = table.last_period() - table.first_period() + 1;
  const bool as_bars = plot_width / static_cast<double>(slots) >= narrowest_bar_slot;

  std::string subtitle = "Sums per " + period_name(kind);
  if (kind == PeriodKind::week) subtitle += " (weeks start on Monday)";
  subtitle += ", " + counted(slots, period_name(kind));
  text(chart_width / 2, 48, subtitle, "middle", "class=\"subtitle\"");
  if (undated > 0) note(undated_note(undated));
  draw_legend();

  draw_time_axis();
  for (const Series& series : series_list) {
    std::uint64_t largest = 0;
    for (std::int64_t period = table.first_period(); period <= table.last_period(); ++period)
      largest = std::max(largest, table.figures(period).*series.field);
    const std::vector<ValueTick> ticks = value_ticks(largest);
    draw_value_axis(series, ticks);
    const double top_value = static_cast<double>(ticks.back().value);
    if (as_bars)
      draw_bars(series, top_value);
    else
      draw_area(series, top_value);
    line(plot_left, series.bottom, plot_right, series.bottom, axis_stroke);
  }
}

void SvgChart::draw_time_axis() {
  const auto ticks =
      date_ticks(first_, end_, static_cast<std::size_t>(plot_width / date_label_room));
  out_ << "<g id=\"time-axis\">\n";
  for (const DateTick& tick : ticks) {
    const double x = x_of(tick.day);
    for (const Series& series : series_list) line(x, series.top, x, series.bottom + 4, grid_stroke);
    text(x, series_list[1].bottom + 18, tick.label, "middle");
  }
  out_ << "</g>\n";
}

void SvgChart::draw_value_axis(const Series& series, const std::vector<ValueTick>& ticks) {
  const double top_value = static_cast<double>(ticks.back().value);
  out_ << "<g id=\"" << series.id << "-axis\">\n";
  for (const ValueTick& tick : ticks) {
    const double y =
        series.bottom - static_cast<double>(tick.value) / top_value * (series.bottom - series.top);
    line(plot_left - 4, y, plot_right, y, grid_stroke);
    text(plot_left - 7, y + 4, tick.label, "end");
  }
  line(plot_left, series.top, plot_left, series.bottom, axis_stroke);
  const double middle = (series.top + series.bottom) / 2;
  text(18, middle, series.title, "middle",
       "transform=\"rotate(-90 18 " + svg_number(middle) + ")\"");
  out_ << "</g>\n";
}

// A bar for every period with days.
void SvgChart::draw_bars(const Series& series, double top_value) {
  const ChartTable& table = *table_;
  const double scale = (series.bottom - series.top) / top_value;
  out_ << "<g id=\"" << series.id << "\" fill=\"" << series.colour << "\">\n";
  for (std::int64_t period = table.first_period(); period <= table.last_period(); ++period) {
    const ChartFigures& figures = table.figures(period);
    if (figures.days == 0) continue;
    const std::int64_t start = table.start_day(period);
    const double left = x_of(static_cast<double>(start));
    const double slot = x_of(static_cast<double>(table.start_day(period + 1))) - left;
    const double width = slot >= 4 ? std::min(slot * 0.8, widest_bar) : slot;
    const std::uint64_t value = figures.*series.field;
    const double height = static_cast<double>(value) * scale;
    out_ << "<rect x=\"" << svg_number(left + (slot - width) / 2) << "\" y=\""
         << svg_number(series.bottom - height) << "\" width=\"" << svg_number(width)
         << "\" height=\"" << svg_number(height) << "\"><title>"
         << period_label(date_of_day_number(start), table.kind()) << ": " << std::to_string(value)
         << ' ' << series.unit << "</title></rect>\n";
  }
  out_ << "</g>\n";
}

// Steps over every period from the first to the last, periods without days at zero.
void SvgChart::draw_area(const Series& series, double top_value) {
  const ChartTable& table = *table_;
  const double scale = (series.bottom - series.top) / top_value;
  out_ << "<path id=\"" << series.id << "\" fill=\"" << series.colour << "\" d=\"M"
       << svg_number(plot_left) << ' ' << svg_number(series.bottom);
  for (std::int64_t period = table.first_period(); period <= table.last_period(); ++period) {
    const double value = static_cast<double>(table.figures(period).*series.field);
    out_ << 'V' << svg_number(series.bottom - value * scale) << 'H'
         << svg_number(x_of(static_cast<double>(table.start_day(period + 1))));
  }
  out_ << 'V' << svg_number(series.bottom) << "Z\"/>\n";
}

void SvgChart::draw_legend() {
  const std::string per = " per " + period_name(table_->kind());
  double x = plot_left;
  out_ << "<g id=\"legend\">\n";
  for (const Series& series : series_list) {
    out_ << "<rect x=\"" << svg_number(x) << "\" y=\"61\" width=\"12\" height=\"12\" fill=\""
         << series.colour << "\"/>\n";
    const std::string label = series.title + per;
    text(x + 18, 71, label, "start");
    // Room for the label at about 7 pixels a character.
    x += 18 + 7 * static_cast<double>(label.size()) + 24;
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

void draw_chart(std::ostream& out, const ChartData& data, bool standalone) {
  const std::string title =
      "Callers and active minutes" + (data.span.first ? ", " + data.span.range_text() : "");
  SvgChart chart(out);
  chart.begin(title, description(data), standalone);
  if (data.table) {
    chart.draw(*data.table, data.span.undated);
  } else {
    chart.message(data.span.days == 0 ? "no days" : "no days with a readable date");
    if (data.span.undated > 0) chart.note(undated_note(data.span.undated));
  }
  chart.end();
}

}  // namespace

void write_chart(std::ostream& out, DaySource& days, const ChartOptions& options) {
  draw_chart(out, gather_chart_data(days, options.by), true);
}

void write_inline_chart(std::ostream& out, const ChartData& data) {
  draw_chart(out, data, false);
}

}  // namespace tallix
