/*
 * Turns the argument list into an action, a command with its options and operand, or an error
 * text. The parser walks the arguments from left to right; an option may take the next argument as
 * its value, so the option step returns the index to go on from. Which options are recognised
 * depends on the command seen so far, so their position matters. The steps share one result: a
 * failure, help or version is recorded there as the action, and the walk stops when it sees it.
 */
#include "cli/command_line.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "dos/drive_map.hpp"

namespace tallix {

// Adjacent literals join into one string and the platform branch supplies only its last line, so
// the line before the branch must not end the statement. The text is written by hand, so a change
// to the options or commands has to be made here too.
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
    "  import FILE|- [--format csv|json|jsonl] [--dry-run] [--force] [--totals]\n"
    "                       HISTORY.DAT anew from export's rows, the old one kept\n"
    "                       as a backup; --dry-run lists the changes, --force\n"
    "                       writes dates that run backwards or repeat, --totals\n"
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
  // Elsewhere "/?" could be a path, so it stays an ordinary argument.
  return false;
#endif
}

// Three names give "a, b or c", two give "a or b", one stands alone, and an empty list gives "".
std::string listed(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

bool listed_in(std::span<const Option* const> options, const Option& option) {
  // Compares addresses, not names, so the caller must pass the option object the tables point to,
  // not a copy.
  return std::find(options.begin(), options.end(), &option) != options.end();
}

// Whether `option` may stand after `command`, the command given so far (null: none yet).
bool allowed(const Command* command, const Option& option) {
  // Once a command is given this table no longer counts, so an option meant for both places must
  // also be listed for every command or by the command itself.
  if (command == nullptr) return listed_in(options_before_command, option);
  return listed_in(options_of_every_command, option) || command->own(option) != nullptr;
}

// Good for one parse, since the result builds up in a member. It only views the arguments, which
// must outlive it.
class Parser {
 public:
  explicit Parser(std::span<const std::string> args) : args_(args) {}

  CommandLine parse() {
    std::size_t at = 0;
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
        // A lone "-" is too short to come here and is taken as an operand, which is how a command
        // is told to read standard input.
        at = option(arg, at);
      } else if (result_.command == nullptr) {
        result_.command = find_command(arg);
        // A "--" before the command ends only the options there: in "-- export -o f", -o is still
        // read as an option of export.
        options_ended = false;
        if (result_.command == nullptr) return error("unknown command " + quote(arg));
        result_.action = CommandLine::Action::command;
      } else if (reads_file() && result_.operand.empty() && !arg.empty()) {
        // An empty operand means none yet, so an empty argument is refused as unexpected, and so
        // is a second file.
        result_.operand = arg;
      } else {
        return error("unexpected argument " + quote(arg));
      }
    }
    if (result_.action == CommandLine::Action::command && reads_file() && result_.operand.empty())
      return error(quote(result_.command->name) +
                   " needs the file to read (or - for standard input)");
    // Without a command the editor runs, which opens the history RENEGADE.DAT names.
    if (result_.action == CommandLine::Action::editor && result_.options.has(option::history)) {
      std::vector<std::string_view> names;
      for (const Command& known : commands()) names.push_back(known.name);
      return error("option '--history' needs a command (" + listed(names) + ")");
    }
    return result_;
  }

 private:
  // Returns the result so that parse can hand it straight back. Other callers ignore the return
  // value and rely on the action set here to stop the loop.
  CommandLine error(std::string message) {
    result_.action = CommandLine::Action::usage_error;
    result_.error = std::move(message);
    return result_;
  }

  // Needs a command: parse asks only once one has been found.
  bool reads_file() const { return result_.command->operand == Operand::input_file; }

  // A command's name must match in full, unlike a long option's. The pointer goes into the table
  // and is kept in the result, so the table must outlive it.
  static const Command* find_command(std::string_view name) {
    for (const Command& candidate : commands())
      if (candidate.name == name) return &candidate;
    return nullptr;
  }

  static const Option* find_short(char name, const Command* command) {
    // Skipping options that are not allowed lets two commands use one letter for different
    // options; if both were allowed, the first in the table would win.
    for (const Option* candidate : every_option)
      if (candidate->short_name == name && allowed(command, *candidate)) return candidate;
    return nullptr;
  }

  // As getopt_long does: the exact name, else the one allowed name it begins (--form for
  // --format). Null when none; nothing, with the error set, when the prefix fits several.
  std::optional<const Option*> find_long(std::string_view name, const Command* command) {
    std::vector<const Option*> fitting;
    for (const Option* candidate : every_option) {
      if (!allowed(command, *candidate) || !candidate->long_name.starts_with(name)) continue;
      // An exact name wins at once, even if it also begins a longer one.
      if (candidate->long_name == name) return candidate;
      fitting.push_back(candidate);
    }
    // An empty name, as in "--=x", begins every option; it is reported as unrecognized rather than
    // as ambiguous among all of them, unless exactly one option is allowed.
    if (fitting.size() <= 1 || name.empty()) return fitting.size() == 1 ? fitting[0] : nullptr;
    // Owns the texts that the views passed to listed point into, so it must live until the message
    // is built.
    std::vector<std::string> names;
    for (const Option* candidate : fitting)
      names.push_back("--" + std::string(candidate->long_name));
    error("option " + quote("--" + std::string(name)) + " is ambiguous (" +
          listed(std::vector<std::string_view>(names.begin(), names.end())) + ")");
    return std::nullopt;
  }

  // Reads the option at args_[at - 1] and its value; returns the index after them.
  std::size_t option(const std::string& arg, std::size_t at) {
    const Command* command = result_.command;
    const bool is_long = arg.starts_with("--");
    const std::size_t equals = is_long ? arg.find('=') : std::string::npos;
    // In "--format=json" the equals sign is at 8, so 6 characters from index 2 give "format".
    // Without one, the count is still huge after subtracting 2 and substr stops at the end.
    // "-oFILE" gives "o".
    const std::string_view name =
        is_long ? std::string_view(arg).substr(2, equals - 2) : std::string_view(arg).substr(1, 1);
    // Two kinds of failure come back: an empty optional means ambiguous, with the error already
    // set, while an optional holding null means no such option, which is reported below.
    const auto found = is_long ? find_long(name, command) : find_short(name[0], command);
    if (!found) return at;  // ambiguous, and said so
    const Option* chosen = *found;
    if (chosen == nullptr) {
      error("unrecognized option " + quote(is_long ? arg.substr(0, equals) : arg) +
            (command ? " for " + quote(command->name) : std::string()));
      return at;
    }
    // Messages name the option in full, so a shortened --form is reported as --format.
    const std::string shown =
        std::string(is_long ? "--" : "-").append(is_long ? chosen->long_name : name);

    std::string value;
    if (chosen->value == OptionValue::none) {
      // Refuses both "--help=x" and "-hx": short options cannot be bundled behind one dash.
      if (equals != std::string::npos || (!is_long && arg.size() > 2)) {
        error("option " + quote(shown) + " takes no argument");
        return at;
      }
    } else if (equals != std::string::npos) {
      // May be empty, as in "--output="; value_problem decides whether that will do.
      value = arg.substr(equals + 1);
    } else if (!is_long && arg.size() > 2) {
      // The rest of the argument is the value as it stands, so "-o=x" names the file "=x".
      value = arg.substr(2);
    } else if (at < args_.size()) {
      // Takes the next argument whatever it looks like: in "-o -h" the file is named "-h" and no
      // help is shown.
      value = args_[at++];
    } else {
      error("option " + quote(shown) + " requires an argument");
      return at;
    }
    // Only a value that passes is stored. An option without a value is stored too, with an empty
    // text, so that its presence can be asked for.
    if (const std::string problem = value_problem(*chosen, shown, value, command); !problem.empty())
      error(problem);
    else
      result_.options.add(*chosen, std::move(value));
    if (chosen == &option::help) result_.action = CommandLine::Action::help;
    if (chosen == &option::version) result_.action = CommandLine::Action::version;
    return at;
  }

  // What is wrong with `value` for `option`, or "".
  static std::string value_problem(const Option& option, const std::string& shown,
                                   const std::string& value, const Command* command) {
    const auto invalid = [&](const std::vector<std::string_view>& valid) {
      return "invalid argument " + quote(value) + " for " + quote(shown) + " (" + listed(valid) +
             ")";
    };
    switch (option.value) {
      case OptionValue::none:
        return "";
      case OptionValue::directory:
        return value.empty() ? "option " + quote(shown) + " requires a directory name" : "";
      case OptionValue::file:
        return value.empty() ? "option " + quote(shown) + " requires a file name" : "";
      case OptionValue::drive: {
        // Parsed here only to find an error; the options keep the text as given.
        const DriveEntry entry = parse_drive_entry(value, DriveSource::command_line);
        return entry.mapping ? "" : "option " + quote(shown) + ": " + entry.error;
      }
      case OptionValue::count:
        return whole_number(value) ? "" : invalid({"a whole number from 0"});
      // Uses command and its entry for the option without a null check, so a choice option must
      // not be listed among those allowed before a command or for every command.
      case OptionValue::choice: {
        // Only a command's own options are choices.
        const std::vector<std::string_view>& choices = command->own(option)->choices;
        return std::find(choices.begin(), choices.end(), value) != choices.end() ? ""
                                                                                 : invalid(choices);
      }
    }
    return "";
  }

  std::span<const std::string> args_;
  CommandLine result_;
};

}  // namespace

// Bad usage comes back as an action with an error text, not as an exception, so the caller must
// look at the action first.
CommandLine parse_command_line(std::span<const std::string> args) {
  return Parser(args).parse();
}

}  // namespace tallix
