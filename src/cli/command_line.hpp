// The command line: tallix [-C DIR] [COMMAND [OPTIONS]], long options in the GNU style.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "render/report.hpp"
#include "render/row_writer.hpp"
#include "stats/period_table.hpp"

namespace tallix {

enum class Command { export_rows, report, chart, check, totals, import_rows };

struct CommandLine {
  enum class Action { editor, help, version, command, usage_error };
  Action action = Action::editor;
  std::string error;                     // usage_error: what is wrong, naming it
  std::vector<std::string> directories;  // -C, in order, each relative to the one before

  Command command = Command::export_rows;
  std::optional<ExportFormat> format;  // export: csv when not given
  ReportFormat report_format = ReportFormat::text;
  std::optional<PeriodKind> by;
  std::string output;                     // -o; empty or "-" is standard output
  std::optional<std::string> history;     // --history
  std::vector<std::string> drives;        // --drive, each LETTER=DIR, in order
  std::vector<std::string> dosbox_confs;  // --dosbox-conf, in order
  int top = 10;
  bool write = false;
  bool force = false;  // totals --write, import --totals: also the totals of another history
  std::string input;   // import: the file read, "-" for standard input
  bool dry_run = false;
  bool totals = false;  // import: then totals --write
};

// `args` without the program's name.
CommandLine parse_command_line(std::span<const std::string> args);

// The text of --help.
extern const char* const usage_text;

}  // namespace tallix
