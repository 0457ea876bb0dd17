#include "dos/dos_names.hpp"

#include <algorithm>
#include <charconv>
#include <map>

#include "dos/name_lookup.hpp"

namespace tallix {

namespace {

std::string without_spaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// A long name's parts as its short name takes them: before the first dot and after the last,
// leading dots aside, spaces dropped, in capitals.
struct LongParts {
  std::string base;
  std::string extension;
};

LongParts long_parts(const std::string& host_name) {
  const std::string name =
      host_name.substr(std::min(host_name.find_first_not_of('.'), host_name.size()));
  const std::string::size_type first_dot = name.find('.');
  const std::string::size_type last_dot = name.rfind('.');
  return {in_capitals(without_spaces(name.substr(0, first_dot))),
          last_dot == std::string::npos
              ? ""
              : in_capitals(without_spaces(name.substr(last_dot + 1))).substr(0, 3)};
}

// PREFIX~N or PREFIX~N.EXT, in capitals.
struct ShortName {
  std::string prefix;
  unsigned number = 0;
  std::size_t digits = 0;
  std::string extension;
};

std::optional<ShortName> short_name(const std::string& dos_name) {
  const std::string name = in_capitals(dos_name);
  const std::string::size_type dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string::size_type tilde = base.rfind('~');
  if (tilde == std::string::npos || tilde == 0 || base.size() > 8) return std::nullopt;
  ShortName parsed{base.substr(0, tilde), 0, base.size() - tilde - 1,
                   dot == std::string::npos ? "" : name.substr(dot + 1)};
  const char* digits = base.data() + tilde + 1;
  const char* end = base.data() + base.size();
  const auto [stop, problem] = std::from_chars(digits, end, parsed.number);
  if (problem != std::errc() || stop != end || parsed.number == 0 || *digits == '0' ||
      parsed.extension.size() > 3 || parsed.extension.find('.') != std::string::npos)
    return std::nullopt;
  return parsed;
}

// Whether each name of `names` fits DOS and has a twin among them that differs from it in letter
// case only.
std::vector<bool> case_twins(const std::vector<std::string>& names) {
  std::map<std::string, std::size_t> spellings;
  for (const std::string& name : names)
    if (fits_dos(name)) ++spellings[in_capitals(name)];
  std::vector<bool> twinned;
  for (const std::string& name : names)
    twinned.push_back(fits_dos(name) && spellings[in_capitals(name)] > 1);
  return twinned;
}

// How DOSBox numbers the names of `wanted`'s prefix. It takes the folder's names in the order
// the host lists them and gives each long name of the prefix the next number, so the N-th is ~N,
// as long as nothing shifts the numbers: a name that fits DOS but looks like a short name, names
// that differ in letter case only (all but the first listed get numbers too), and long names
// whose first five characters are the same but not the sixth once one prefix passes ~9, where
// the prefix loses its sixth character (DOSBox then makes doubles).
struct Numbering {
  std::vector<std::string> numbered;  // the long names of the prefix, in the host's order
  std::vector<std::string> members;   // with the names that may shift their numbers
  bool numbers_names = false;         // whether DOSBox gives any name this prefix
  bool certain = true;
};

Numbering numbering_of(const std::vector<std::string>& host_names, const ShortName& wanted) {
  const std::size_t prefix_length = 7 - wanted.digits;
  const std::size_t shared_length = std::min<std::size_t>(prefix_length, 5);
  const auto shares_five = [&](const std::string& text) {
    return text.substr(0, shared_length) == wanted.prefix.substr(0, shared_length);
  };
  const std::vector<bool> twinned = case_twins(host_names);
  Numbering numbering;
  std::map<std::string, std::size_t> groups;  // long names sharing five, by their first six
  bool twins = false;
  for (std::size_t i = 0; i < host_names.size(); ++i) {
    const std::string& name = host_names[i];
    const std::string base = long_parts(name).base;
    if (!fits_dos(name)) {
      if (!shares_five(base)) continue;
      ++groups[base.substr(0, 6)];
      if (base.substr(0, prefix_length) != wanted.prefix) continue;
      numbering.numbered.push_back(name);
    } else {
      const bool twin = twinned[i] && shares_five(base);
      const bool looks_short =
          base.find('~') != std::string::npos && shares_five(base.substr(0, base.find('~')));
      if (!twin && !looks_short) continue;
      twins = twins || twin;
      numbering.certain = false;
    }
    numbering.members.push_back(name);
  }
  if (wanted.digits == 1)
    numbering.certain =
        numbering.certain && std::none_of(groups.begin(), groups.end(), [&](const auto& group) {
          return group.first != wanted.prefix && group.second > 9;
        });
  else
    numbering.certain = numbering.certain && groups.size() <= 1;
  numbering.numbers_names = !numbering.numbered.empty() || twins;
  return numbering;
}

std::string extension_of(const std::string& host_name) {
  return fits_dos(host_name) ? in_capitals(host_name.substr(
                                   std::min(host_name.rfind('.'), host_name.size() - 1) + 1))
                             : long_parts(host_name).extension;
}

}  // namespace

bool fits_dos(const std::string& host_name) {
  if (host_name.empty() || host_name[0] == '.' || host_name.find(' ') != std::string::npos)
    return false;
  const std::string::size_type dot = host_name.rfind('.');
  if (dot == std::string::npos) return host_name.size() <= 8;
  return dot <= 8 && host_name.size() - dot - 1 <= 3;
}

DosNameMatch match_dos_name(const std::vector<std::string>& host_names,
                            const std::string& dos_name) {
  if (const auto wanted = short_name(dos_name)) {
    const Numbering numbering = numbering_of(host_names, *wanted);
    if (numbering.numbers_names && numbering.certain) {
      if (wanted->number > numbering.numbered.size()) return {};
      const std::string& meant = numbering.numbered[wanted->number - 1];
      if (extension_of(meant) != wanted->extension) return {};
      return {meant, {}};
    }
    if (numbering.numbers_names) {
      DosNameMatch match;
      if (wanted->number > numbering.members.size()) return match;
      for (const std::string& member : numbering.members)
        if (extension_of(member) == wanted->extension) match.candidates.push_back(member);
      return match;
    }
  }
  if (std::find(host_names.begin(), host_names.end(), dos_name) != host_names.end())
    return {dos_name, {}};
  std::vector<std::string> sorted = host_names;
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& candidate : sorted)
    if (same_ignoring_case(candidate, dos_name)) return {candidate, {}};
  return {};
}

std::optional<std::string> renumbered_as(const std::vector<std::string>& host_names,
                                         const std::string& dos_name,
                                         const std::string& host_name) {
  const auto wanted = short_name(dos_name);
  const LongParts parts = long_parts(host_name);
  if (!wanted || fits_dos(host_name) || !parts.base.starts_with(wanted->prefix)) return {};
  const DosNameMatch now = match_dos_name(host_names, dos_name);
  if (!now.name || *now.name == host_name) return {};
  // Its own number is the one whose short name leads to it.
  const std::string extension = extension_of(host_name);
  for (std::size_t number = 1; number <= host_names.size(); ++number) {
    std::string own = parts.base.substr(0, number < 10 ? 6 : 5) + '~' + std::to_string(number);
    if (!extension.empty()) own.append(1, '.').append(extension);
    if (match_dos_name(host_names, own).name == host_name) return own;
  }
  return {};
}

}  // namespace tallix
