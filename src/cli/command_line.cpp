#include "cli/command_line.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "dos/drive_map.hpp"

namespace tallix {

const char* const usage_text =
    "Usage: tallix [-C DIR] [COMMAND [OPTIONS]]\n"
    "Without a command, page through and correct the history at the terminal.\n"
    "\n"
    "Commands (no terminal needed; only totals --write and import write a BBS file):\n"
    "  export [--format csv|json|jsonl] [--by day|month|year] [-o FILE]\n"
    "                       the days, or sums by month or year, for a spreadsheet\n"
    "  report [--format text|html] [--by month|year] [--top N] [-o FILE]\n"
    "                       a summary by month or year and the N busiest days,\n"
    "                       as text or as a web page with the chart\n"
    "  chart [-o FILE] [--by day|week|month]\n"
    "                       an SVG chart of callers and active minutes\n"
    "  check                what is wrong with the files; status 1 if anything\n"
    "  totals [--write [--force]]\n"
    "                       the totals in RENEGADE.DAT beside the history's;\n"
    "                       --write stores them as Q with Y does, --force even\n"
    "                       those of a --history that is not the BBS's own\n"
    "  import FILE|- [--format csv|json|jsonl] [--dry-run] [--totals [--force]]\n"
    "                       HISTORY.DAT anew from export's rows, the old one kept\n"
    "                       as a backup; --dry-run lists the changes, --totals\n"
    "                       then writes the totals as totals --write does\n"
    "\n"
    "Options:\n"
    "  -C, --directory=DIR  work in DIR, as if started there\n"
    "  --history=FILE       (every command) read this HISTORY.DAT, a backup say\n"
    "  --drive=X=DIR        a data path's drive X: is the folder DIR (as does\n"
    "                       TALLIX_DRIVES=C=DIR;D=DIR)\n"
    "  --dosbox-conf=FILE   the drives that FILE's [autoexec] mounts\n"
    "  -o, --output=FILE    (export, report, chart) write FILE whole or not at all;\n"
    "                       '-' is standard output\n"
    "  -h, --help           show this help\n"
    "  --version            show the version\n"
    "Long options may be shortened where that is unambiguous (--form=json).\n"
    "\n"
    "Exit status: 0 done, 1 check found something, 64 bad usage, 65 unusable\n"
    "data, 66 a file or directory cannot be opened, 73 an output file cannot be\n"
    "created, 74 a read or write failed, 75 totals --write or import while the\n"
#ifdef _WIN32
    "editor runs. See tallix.txt.\n";
#else
    "editor runs. See tallix(1).\n";
#endif

namespace {

enum class OptionId {
  directory,
  help,
  version,
  format,
  by,
  output,
  history,
  drive,
  dosbox_conf,
  top,
  write,
  force,
  dry_run,
  totals
};

struct KnownOption {
  OptionId id;
  char short_name;  // 0: none
  std::string_view long_name;
  bool takes_value;
};

constexpr KnownOption known_options[] = {
    {OptionId::directory, 'C', "directory", true},
    {OptionId::help, 'h', "help", false},
    {OptionId::version, 0, "version", false},
    {OptionId::format, 0, "format", true},
    {OptionId::by, 0, "by", true},
    {OptionId::output, 'o', "output", true},
    {OptionId::history, 0, "history", true},
    {OptionId::drive, 0, "drive", true},
    {OptionId::dosbox_conf, 0, "dosbox-conf", true},
    {OptionId::top, 0, "top", true},
    {OptionId::write, 0, "write", false},
    {OptionId::force, 0, "force", false},
    {OptionId::dry_run, 0, "dry-run", false},
    {OptionId::totals, 0, "totals", false},
};

// A value an option takes, by its name.
template <typename Value>
struct Named {
  std::string_view name;
  Value value;
};

struct KnownCommand {
  std::string_view name;
  Command command;
  std::vector<OptionId> options;
  std::vector<Named<PeriodKind>> periods;  // the values of --by
  bool takes_file = false;                 // one operand: the file the command reads
};

const std::vector<Named<ExportFormat>> export_formats = {
    {"csv", ExportFormat::csv}, {"json", ExportFormat::json}, {"jsonl", ExportFormat::jsonl}};
const std::vector<Named<ReportFormat>> report_formats = {{"text", ReportFormat::text},
                                                         {"html", ReportFormat::html}};

const std::vector<KnownCommand>& known_commands() {
  using enum OptionId;
  static const std::vector<KnownCommand> commands = {
      {"export",
       Command::export_rows,
       {format, by, output, history, drive, dosbox_conf, help, version},
       {{"day", PeriodKind::day}, {"month", PeriodKind::month}, {"year", PeriodKind::year}}},
      {"report",
       Command::report,
       {format, by, top, output, history, drive, dosbox_conf, help, version},
       {{"month", PeriodKind::month}, {"year", PeriodKind::year}}},
      {"chart",
       Command::chart,
       {output, by, history, drive, dosbox_conf, help, version},
       {{"day", PeriodKind::day}, {"week", PeriodKind::week}, {"month", PeriodKind::month}}},
      {"check", Command::check, {history, drive, dosbox_conf, help, version}, {}},
      {"totals", Command::totals, {write, force, history, drive, dosbox_conf, help, version}, {}},
      {"import",
       Command::import_rows,
       {format, dry_run, totals, force, history, drive, dosbox_conf, help, version},
       {},
       true},
  };
  return commands;
}

// --history and the drives may come before the command too.
const std::vector<OptionId> global_options = {OptionId::directory, OptionId::help,
                                              OptionId::version,   OptionId::history,
                                              OptionId::drive,     OptionId::dosbox_conf};

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + a string.
std::string quote(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text).push_back('\'');
  return quoted;
}

// Windows' own way to ask a program for its help, wherever an option may stand.
bool asks_for_help([[maybe_unused]] const std::string& arg) {
#ifdef _WIN32
  return arg == "/?";
#else
  return false;
#endif
}

std::string listed(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

class Parser {
 public:
  explicit Parser(std::span<const std::string> args) : args_(args) {}

  CommandLine parse() {
    std::size_t at = 0;
    const KnownCommand* command = nullptr;
    bool options_ended = false;
    while (at < args_.size() && result_.action != CommandLine::Action::usage_error &&
           result_.action != CommandLine::Action::help &&
           result_.action != CommandLine::Action::version) {
      const std::string& arg = args_[at++];
      if (!options_ended && arg == "--") {
        options_ended = true;
      } else if (!options_ended && asks_for_help(arg)) {
        result_.action = CommandLine::Action::help;
      } else if (!options_ended && arg.size() > 1 && arg[0] == '-') {
        at = option(arg, at, command);
      } else if (command == nullptr) {
        command = find_command(arg);
        options_ended = false;
        if (command == nullptr) return error("unknown command " + quote(arg));
        result_.action = CommandLine::Action::command;
        result_.command = command->command;
      } else if (command->takes_file && result_.input.empty() && !arg.empty()) {
        result_.input = arg;
      } else {
        return error("unexpected argument " + quote(arg));
      }
    }
    if (result_.action == CommandLine::Action::command && command->takes_file &&
        result_.input.empty())
      return error(quote(command->name) + " needs the file to read (or - for standard input)");
    // Without a command the editor runs, which opens the history RENEGADE.DAT names.
    if (result_.action == CommandLine::Action::editor && result_.history) {
      std::vector<std::string_view> names;
      for (const KnownCommand& known : known_commands()) names.push_back(known.name);
      return error("option '--history' needs a command (" + listed(names) + ")");
    }
    return result_;
  }

 private:
  CommandLine error(std::string message) {
    result_.action = CommandLine::Action::usage_error;
    result_.error = std::move(message);
    return result_;
  }

  static const KnownCommand* find_command(std::string_view name) {
    for (const KnownCommand& candidate : known_commands())
      if (candidate.name == name) return &candidate;
    return nullptr;
  }

  static bool allows(const std::vector<OptionId>& allowed, OptionId id) {
    return std::find(allowed.begin(), allowed.end(), id) != allowed.end();
  }

  static const KnownOption* find_short(char name, const std::vector<OptionId>& allowed) {
    for (const KnownOption& candidate : known_options)
      if (candidate.short_name == name && allows(allowed, candidate.id)) return &candidate;
    return nullptr;
  }

  // As getopt_long does: the exact name, else the one allowed name it begins (--form for
  // --format). Null when none; nothing, with the error set, when the prefix fits several.
  std::optional<const KnownOption*> find_long(std::string_view name,
                                              const std::vector<OptionId>& allowed) {
    std::vector<const KnownOption*> fitting;
    for (const KnownOption& candidate : known_options) {
      if (!allows(allowed, candidate.id) || !candidate.long_name.starts_with(name)) continue;
      if (candidate.long_name == name) return &candidate;
      fitting.push_back(&candidate);
    }
    if (fitting.size() <= 1 || name.empty()) return fitting.size() == 1 ? fitting[0] : nullptr;
    std::vector<std::string> names;
    for (const KnownOption* candidate : fitting)
      names.push_back("--" + std::string(candidate->long_name));
    error("option " + quote("--" + std::string(name)) + " is ambiguous (" +
          listed(std::vector<std::string_view>(names.begin(), names.end())) + ")");
    return std::nullopt;
  }

  // Reads the option at args_[at - 1] and its value; returns the index after them.
  std::size_t option(const std::string& arg, std::size_t at, const KnownCommand* command) {
    const bool is_long = arg.starts_with("--");
    const std::size_t equals = is_long ? arg.find('=') : std::string::npos;
    const std::string_view name =
        is_long ? std::string_view(arg).substr(2, equals - 2) : std::string_view(arg).substr(1, 1);
    const std::vector<OptionId>& allowed = command ? command->options : global_options;
    const auto found = is_long ? find_long(name, allowed) : find_short(name[0], allowed);
    if (!found) return at;  // ambiguous, and said so
    const KnownOption* chosen = *found;
    if (chosen == nullptr) {
      error("unrecognized option " + quote(is_long ? arg.substr(0, equals) : arg) +
            (command ? " for " + quote(command->name) : std::string()));
      return at;
    }
    const std::string shown =
        std::string(is_long ? "--" : "-").append(is_long ? chosen->long_name : name);

    std::string value;
    if (!chosen->takes_value) {
      if (equals != std::string::npos || (!is_long && arg.size() > 2)) {
        error("option " + quote(shown) + " takes no argument");
        return at;
      }
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (!is_long && arg.size() > 2) {
      value = arg.substr(2);
    } else if (at < args_.size()) {
      value = args_[at++];
    } else {
      error("option " + quote(shown) + " requires an argument");
      return at;
    }
    apply(chosen->id, shown, value, command);
    return at;
  }

  void invalid(const std::string& value, const std::string& option,
               const std::vector<std::string_view>& valid) {
    error("invalid argument " + quote(value) + " for " + quote(option) + " (" + listed(valid) +
          ")");
  }

  // Sets `into` to the value named `value`, or says which names there are.
  template <typename Value>
  void choose(const std::vector<Named<Value>>& names, const std::string& value,
              const std::string& shown, Value& into) {
    std::vector<std::string_view> listed_names;
    for (const Named<Value>& named : names) listed_names.push_back(named.name);
    for (const Named<Value>& named : names)
      if (named.name == value) {
        into = named.value;
        return;
      }
    invalid(value, shown, listed_names);
  }

  void apply(OptionId id, const std::string& shown, const std::string& value,
             const KnownCommand* command) {
    switch (id) {
      case OptionId::directory:
        if (value.empty())
          error("option " + quote(shown) + " requires a directory name");
        else
          result_.directories.push_back(value);
        break;
      case OptionId::help:
        result_.action = CommandLine::Action::help;
        break;
      case OptionId::version:
        result_.action = CommandLine::Action::version;
        break;
      case OptionId::format:
        if (command->command == Command::report)
          choose(report_formats, value, shown, result_.report_format);
        else
          choose(export_formats, value, shown, result_.format.emplace());
        break;
      case OptionId::by:
        choose(command->periods, value, shown, result_.by.emplace());
        break;
      case OptionId::drive:
        if (const DriveEntry entry = parse_drive_entry(value, DriveSource::command_line);
            entry.mapping)
          result_.drives.push_back(value);
        else
          error("option " + quote(shown) + ": " + entry.error);
        break;
      case OptionId::dosbox_conf:
      case OptionId::output:
      case OptionId::history:
        if (value.empty())
          error("option " + quote(shown) + " requires a file name");
        else if (id == OptionId::dosbox_conf)
          result_.dosbox_confs.push_back(value);
        else if (id == OptionId::output)
          result_.output = value;
        else
          result_.history = value;
        break;
      case OptionId::top: {
        int top = 0;
        const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), top);
        if (problem != std::errc() || end != value.data() + value.size() || top < 0)
          invalid(value, shown, {"a whole number from 0"});
        else
          result_.top = top;
        break;
      }
      case OptionId::write:
        result_.write = true;
        break;
      case OptionId::force:
        result_.force = true;
        break;
      case OptionId::dry_run:
        result_.dry_run = true;
        break;
      case OptionId::totals:
        result_.totals = true;
        break;
    }
  }

  std::span<const std::string> args_;
  CommandLine result_;
};

}  // namespace

CommandLine parse_command_line(std::span<const std::string> args) {
  return Parser(args).parse();
}

}  // namespace tallix
