/*
 * Keeps the options of a run as a list in the order given and answers lookups by scanning it. An
 * option is known by its address, so callers must pass the constants themselves, not copies.
 */
#include "cli/options.hpp"

#include <algorithm>
#include <charconv>

namespace tallix {

// The whole text must parse: "12x" stops at the x and gives nullopt, as do empty text, "+5", "-3"
// and a number too large for int.
std::optional<int> whole_number(std::string_view text) {
  int number = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (problem != std::errc() || end != text.data() + text.size() || number < 0) return std::nullopt;
  return number;
}

void GivenOptions::add(const Option& option, std::string value) {
  given_.emplace_back(&option, std::move(value));
}

bool GivenOptions::has(const Option& option) const {
  return std::any_of(given_.begin(), given_.end(),
                     [&option](const auto& given) { return given.first == &option; });
}

std::optional<std::string> GivenOptions::value(const Option& option) const {
  const auto last = std::find_if(given_.rbegin(), given_.rend(),
                                 [&option](const auto& given) { return given.first == &option; });
  if (last == given_.rend()) return std::nullopt;
  return last->second;
}

std::vector<std::string> GivenOptions::values(const Option& option) const {
  std::vector<std::string> found;
  for (const auto& [given, value] : given_)
    if (given == &option) found.push_back(value);
  return found;
}

// nullopt both where the option was not given and where its last value is no whole number; has()
// tells the two apart.
std::optional<int> GivenOptions::count(const Option& option) const {
  const std::optional<std::string> given = value(option);
  return given ? whole_number(*given) : std::nullopt;
}

}  // namespace tallix
