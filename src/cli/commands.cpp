/*
 * Pairs each command's name with the options it takes and the function that runs it, and uses the
 * same lists of names twice: to fill the table's choices and to turn a given value back into its
 * enum. The export, report and chart runners pass write_output a callback that gets the stream and
 * the history; check, totals and import are handed the run's own streams instead. A runner returns
 * an exit status, and the refusals it meets leave it as exceptions. Storing totals needs its steps
 * in order: refusals and lock first, sums after.
 */
#include "cli/commands.hpp"

#include <chrono>
#include <optional>

#include "cli/check.hpp"
#include "cli/command_history.hpp"
#include "cli/command_output.hpp"
#include "cli/config_access.hpp"
#include "cli/exit_status.hpp"
#include "cli/history_guard.hpp"
#include "cli/import_command.hpp"
#include "cli/totals_command.hpp"
#include "render/chart.hpp"
#include "render/export.hpp"
#include "render/report.hpp"
#include "sys/platform_paths.hpp"
#include "tallix_version.hpp"

namespace tallix {

namespace {

// The names a choice takes and what each means.
template <typename Value>
struct Named {
  std::string_view name;
  Value value;
};

template <typename Value>
using Choices = std::vector<Named<Value>>;

// Export and import both use this list, so a format added here is accepted by both.
const Choices<ExportFormat> export_formats = {
    {"csv", ExportFormat::csv}, {"json", ExportFormat::json}, {"jsonl", ExportFormat::jsonl}};
const Choices<ReportFormat> report_formats = {{"text", ReportFormat::text},
                                              {"html", ReportFormat::html}};
const Choices<PeriodKind> export_periods = {
    {"day", PeriodKind::day}, {"month", PeriodKind::month}, {"year", PeriodKind::year}};
const Choices<PeriodKind> report_periods = {{"month", PeriodKind::month},
                                            {"year", PeriodKind::year}};
const Choices<PeriodKind> chart_periods = {
    {"day", PeriodKind::day}, {"week", PeriodKind::week}, {"month", PeriodKind::month}};

// The option with the names of its choices, for the table.
template <typename Value>
CommandOption choice(const Option& option, const Choices<Value>& choices) {
  // The names are views of string literals in the lists above, so they stay valid for as long as
  // the table holds them.
  CommandOption taken{&option, {}};
  for (const Named<Value>& named : choices) taken.choices.push_back(named.name);
  return taken;
}

// What the choice given for `option` means, if it was given: the parser let only its names by.
template <typename Value>
std::optional<Value> chosen(const CommandRun& run, const Option& option,
                            const Choices<Value>& choices) {
  // An empty result means the option was not given, which lets each caller pick its own default or
  // pass the absence on. With report_periods, "--by year" gives PeriodKind::year.
  const std::optional<std::string> given = run.options.value(option);
  if (given)
    for (const Named<Value>& named : choices)
      if (named.name == *given) return named.value;
  return std::nullopt;
}

std::int64_t seconds_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int run_export_command(const CommandRun& run) {
  ExportOptions options;
  // Falling back to the field's own value keeps the default in ExportOptions alone.
  options.format = chosen(run, option::format, export_formats).value_or(options.format);
  options.by = chosen(run, option::by, export_periods).value_or(options.by);
  // The callback borrows `options`, so it has to run before this function returns.
  write_output(run, [&options](std::ostream& to, HistoryReader& history) {
    write_export(to, history, options);
  });
  return exit_status::success;
}

int run_report_command(const CommandRun& run) {
  ReportOptions options;
  options.by = chosen(run, option::by, report_periods).value_or(options.by);
  options.top = run.options.count(option::top).value_or(options.top);
  const ReportFormat format =
      chosen(run, option::format, report_formats).value_or(ReportFormat::text);
  write_output(run, [&](std::ostream& to, HistoryReader& history) {
    // Only the text form tells in its output where the history was found; the page gets the file's
    // name, the time and the program's version instead.
    if (format == ReportFormat::text) {
      tell_found_as(to, history);
      write_report(to, history, options);
    } else {
      write_report_page(
          to, history, options,
          {file_name(history.path()), seconds_now(), std::string("tallix ") + tallix_version});
    }
  });
  return exit_status::success;
}

int run_chart_command(const CommandRun& run) {
  // There is no default here: without --by the chart receives an empty choice.
  const ChartOptions options{chosen(run, option::by, chart_periods)};
  write_output(run, [&options](std::ostream& to, HistoryReader& history) {
    write_chart(to, history, options);
  });
  return exit_status::success;
}

int run_check_command(const CommandRun& run) {
  // With --history, RENEGADE.DAT is optional: without it only the totals go unchecked.
  std::optional<ConfigAccess> config;
  // Without --history the first test is true and the file is opened whether or not it exists, so
  // its absence ends the command there.
  if (!run.options.has(option::history) || config_exists(run.files))
    config.emplace(run.files, OpenedFile::Access::read_only);
  HistoryReader history = open_history(run, config ? &*config : nullptr);
  tell_found_as(run.out, history);
  const std::int64_t findings =
      run_check(run.out, check_input(run.files, history, config ? &*config : nullptr));
  // Flushed before the status is chosen, so a failed write ends as an I/O error rather than as a
  // result of the check.
  finish_stream(run.out, "standard output");
  // The number of findings is never the status itself: 3 findings and 64 findings both give 1, so
  // a count cannot be taken for another exit status.
  return findings > 0 ? exit_status::findings : exit_status::success;
}

int run_totals_command(const CommandRun& run) {
  const bool write = run.options.has(option::write);
  // Write access is asked for only with --write, so showing the totals needs no more than a
  // readable file.
  ConfigAccess config(run.files,
                      write ? OpenedFile::Access::read_write : OpenedFile::Access::read_only);
  HistoryReader history = open_history(run, &config);
  // Sums taken while an editor moves days, or over a move a crash cut short, would be wrong,
  // and would be made to stick.
  if (write) {
    // --force lifts this refusal alone; the lock and the check for an unsettled move still apply.
    if (run.options.has(option::history) && !run.options.has(option::force))
      refuse_other_history(run.files, config, run.drives, history, "totals --write");
    // Locked first, examined second: the other way round, a move could begin after the check and
    // before the lock.
    history.lock();
    refuse_unsettled_history(run.files, history);
  }
  // Built before the totals run but told after standard output is flushed, so the warning comes
  // after the figures.
  const DamageWarning damage(run.files, history);
  run_totals(run.out, config, history, write);
  finish_stream(run.out, "standard output");
  damage.tell(run.err);
  return exit_status::success;
}

int run_import_command(const CommandRun& run) {
  // The values are matched to the fields by position. The last three are all bool, so swapping two
  // would still compile and change what the import does.
  const ImportRequest request{run.operand,
                              chosen(run, option::format, export_formats),
                              run.options.value(option::history),
                              run.options.has(option::dry_run),
                              run.options.has(option::totals),
                              run.options.has(option::force)};
  return run_import(run.files, request, run.drives, run.out, run.err);
}

}  // namespace

// Compares addresses, not names, so `option` must be the very object the table points to. Null
// also covers the options every command takes, since they are not in this list.
const CommandOption* Command::own(const Option& option) const {
  for (const CommandOption& taken : options)
    if (taken.option == &option) return &taken;
  return nullptr;
}

std::span<const Command> commands() {
  using namespace option;
  // Built at the first call and kept, so the returned span stays valid for the rest of the run. An
  // entry such as {&output} leaves its choices empty, which marks an option whose value is not
  // picked from a list.
  static const std::vector<Command> table = {
      {"export",
       {choice(format, export_formats), choice(by, export_periods), {&output}},
       run_export_command},
      {"report",
       {choice(format, report_formats), choice(by, report_periods), {&top}, {&output}},
       run_report_command},
      {"chart", {{&output}, choice(by, chart_periods)}, run_chart_command},
      {"check", {}, run_check_command},
      {"totals", {{&write}, {&force}}, run_totals_command},
      {"import",
       {choice(format, export_formats), {&dry_run}, {&totals}, {&force}},
       run_import_command,
       Operand::input_file},
  };
  return table;
}

}  // namespace tallix
