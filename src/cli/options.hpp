// The options the command line knows, and those a run was given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallix {

// What an option's value must be.
enum class OptionValue {
  none,
  directory,  // a name, not empty
  file,       // a name, not empty
  drive,      // LETTER=DIR
  count,      // a whole number from 0
  choice      // one of the names the command lists for it
};

struct Option {
  char short_name;  // 0: none
  std::string_view long_name;
  OptionValue value;
};

namespace option {
inline constexpr Option directory{'C', "directory", OptionValue::directory};
inline constexpr Option help{'h', "help", OptionValue::none};
inline constexpr Option version{0, "version", OptionValue::none};
inline constexpr Option format{0, "format", OptionValue::choice};
inline constexpr Option by{0, "by", OptionValue::choice};
inline constexpr Option output{'o', "output", OptionValue::file};
inline constexpr Option history{0, "history", OptionValue::file};
inline constexpr Option drive{0, "drive", OptionValue::drive};
inline constexpr Option dosbox_conf{0, "dosbox-conf", OptionValue::file};
inline constexpr Option top{0, "top", OptionValue::count};
inline constexpr Option write{0, "write", OptionValue::none};
inline constexpr Option force{0, "force", OptionValue::none};
inline constexpr Option dry_run{0, "dry-run", OptionValue::none};
inline constexpr Option totals{0, "totals", OptionValue::none};
}  // namespace option

// Every option, in the order an ambiguous abbreviation lists those it may mean.
inline constexpr const Option* every_option[] = {
    &option::directory, &option::help,    &option::version, &option::format,      &option::by,
    &option::output,    &option::history, &option::drive,   &option::dosbox_conf, &option::top,
    &option::write,     &option::force,   &option::dry_run, &option::totals};
// Those before a command's name, and the only ones without a command.
inline constexpr const Option* options_before_command[] = {
    &option::directory, &option::help,  &option::version,
    &option::history,   &option::drive, &option::dosbox_conf};
// Those every command takes beside its own.
inline constexpr const Option* options_of_every_command[] = {
    &option::history, &option::drive, &option::dosbox_conf, &option::help, &option::version};

// `text` as a whole number from 0, as --top takes it.
std::optional<int> whole_number(std::string_view text);

class GivenOptions {
 public:
  void add(const Option& option, std::string value = {});
  bool has(const Option& option) const;
  // The value given last: a repeated option counts as it was given last.
  std::optional<std::string> value(const Option& option) const;
  // Every value given, in order: -C, --drive and --dosbox-conf add up.
  std::vector<std::string> values(const Option& option) const;
  // The value given last of an option whose value is a count.
  std::optional<int> count(const Option& option) const;

 private:
  std::vector<std::pair<const Option*, std::string>> given_;
};

}  // namespace tallix
