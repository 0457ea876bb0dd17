// The help, the manual and the bash completion against the table of commands: each names every
// command, each command's options where it takes them and their choices as the parser takes
// them (POSIX: the completion runs in bash).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/command_line.hpp"
#include "cli/commands.hpp"
#include "support/cli_run.hpp"
#include "support/process.hpp"

namespace tallix::test {
namespace {

using Words = std::set<std::string>;

std::string long_form(const Option& option) {
  return "--" + std::string(option.long_name);
}

// The option as --help and the manual's headings write it: its short name where it has one.
std::string shown_form(const Option& option) {
  return option.short_name ? std::string{'-', option.short_name} : long_form(option);
}

// Both names of the option, as the completion offers them.
Words both_forms(const Option& option) {
  Words forms{long_form(option)};
  if (option.short_name) forms.insert(std::string{'-', option.short_name});
  return forms;
}

Words forms_of(std::span<const Option* const> options) {
  Words forms;
  for (const Option* option : options) forms.merge(both_forms(*option));
  return forms;
}

std::string joined(const std::vector<std::string_view>& names, std::string_view between) {
  std::string text;
  for (const std::string_view name : names) text.append(text.empty() ? "" : between).append(name);
  return text;
}

std::string read_source(const std::string& path) {
  std::ifstream in(std::string(TALLIX_SOURCE_DIR) + "/" + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words the completion offers with the cursor after `typed` (ending in a blank: a new word).
Words completed(const std::vector<std::string>& typed) {
  std::string words;
  for (const std::string& word : typed) words += " '" + word + "'";
  const std::string script = "source \"$1\"; COMP_WORDS=(" + words +
                             "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tallix 2>/dev/null; "
                             "printf '%s\\n' \"${COMPREPLY[@]}\"";
  const ProcessEnd run =
      run_process({"bash", "-c", script, "bash",
                   std::string(TALLIX_SOURCE_DIR) + "/packaging/tallix.bash-completion"},
                  std::chrono::seconds(60));
  EXPECT_EQ(run.status, 0) << run.err;
  Words offered;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) offered.insert(line);
  return offered;
}

// The lines of --help that show `command`, up to the next command's or the end of the list.
std::string help_lines(const Command& command) {
  const std::string help = usage_text;
  const auto line_of = [&help](const Command& shown, std::size_t after) {
    return help.find("\n  " + std::string(shown.name) + " ", after);
  };
  const std::size_t from = line_of(command, 0);
  if (from == std::string::npos) return "";
  std::size_t to = help.find("\n\n", from);
  for (const Command& other : commands()) to = std::min(to, line_of(other, from + 1));
  return help.substr(from, to - from);
}

// The manual's heading of `command`, its dashes plain: .SS "export [--format csv|json|jsonl] ...".
std::string manual_heading(const std::string& manual, const Command& command) {
  std::istringstream lines(manual);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(".SS ") &&
        (line.substr(4) == command.name ||
         line.substr(4).starts_with("\"" + std::string(command.name) + " ")))
      return line;
  return "";
}

// The options a heading or a line of the help names: the words that begin with a dash.
Words options_named(const std::string& text) {
  Words named;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    word.erase(0, word.find_first_not_of("[\""));
    word.erase(word.find_last_not_of("]\"") + 1);
    if (word.size() > 1 && word[0] == '-') named.insert(word);
  }
  return named;
}

TEST(CommandTable, TheHelpAndTheManualShowEachCommandWithItsOptionsAndChoices) {
  const std::string manual = replaced(read_source("doc/tallix.1"), "\\-", "-");
  for (const Command& command : commands()) {
    SCOPED_TRACE(command.name);
    const std::string help = help_lines(command);
    const std::string heading = manual_heading(manual, command);
    ASSERT_NE(help, "");
    ASSERT_NE(heading, "");
    Words own;
    for (const CommandOption& taken : command.options) {
      const std::string shown = shown_form(*taken.option);
      own.insert(shown);
      if (taken.choices.empty()) continue;
      const std::string choices = shown + " " + joined(taken.choices, "|");
      EXPECT_NE(help.find(choices), std::string::npos) << choices << " in" << help;
      EXPECT_NE(heading.find(choices), std::string::npos) << choices << " in " << heading;
    }
    // The first line shows the command's usage; the lines below it may name other commands'.
    EXPECT_EQ(options_named(help.substr(0, help.find("  ", 3))), own) << help;
    EXPECT_EQ(options_named(heading), own) << heading;
  }
  for (const Option* option : every_option) {
    EXPECT_NE(std::string(usage_text).find(long_form(*option)), std::string::npos)
        << long_form(*option);
    EXPECT_NE(manual.find(long_form(*option)), std::string::npos) << long_form(*option);
  }
}

TEST(CommandTable, TheCompletionOffersEachCommandItsOptionsAndTheirChoices) {
  Words names;
  for (const Command& command : commands()) names.insert(std::string(command.name));
  EXPECT_EQ(completed({"tallix", ""}), names);
  EXPECT_EQ(completed({"tallix", "-"}), forms_of(options_before_command));
  for (const Command& command : commands()) {
    const std::string name(command.name);
    SCOPED_TRACE(name);
    Words offered = forms_of(options_of_every_command);
    for (const CommandOption& taken : command.options) offered.merge(both_forms(*taken.option));
    EXPECT_EQ(completed({"tallix", name, "-"}), offered);
    for (const CommandOption& taken : command.options) {
      if (taken.choices.empty()) continue;
      EXPECT_EQ(completed({"tallix", name, long_form(*taken.option), ""}),
                Words(taken.choices.begin(), taken.choices.end()))
          << long_form(*taken.option);
    }
  }
  // An option's value before the command is no command.
  for (const Option* option : options_before_command) {
    if (option->value == OptionValue::none) continue;
    for (const std::string& form : both_forms(*option))
      EXPECT_EQ(completed({"tallix", form, "check", "to"}), Words{"totals"}) << form;
  }
}

}  // namespace
}  // namespace tallix::test
