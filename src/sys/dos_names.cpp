#include "sys/dos_names.hpp"

#include <algorithm>
#include <charconv>

#include "sys/name_lookup.hpp"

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

// The names that DOSBox numbers together with `wanted`: the long names of its prefix, names that
// look like its short names themselves, and names that differ from each other in letter case
// only, all of which but the first listed it numbers too. `uncertain` where the numbers depend
// on the order the host lists them.
std::vector<std::string> numbered_with(const std::vector<std::string>& host_names,
                                       const ShortName& wanted, bool& uncertain) {
  const std::size_t prefix_length = 7 - wanted.digits;
  std::vector<std::string> members;
  std::vector<std::string> plain;  // names that fit DOS and take the prefix whole
  uncertain = false;
  for (const std::string& host_name : host_names) {
    if (!fits_dos(host_name)) {
      if (long_parts(host_name).base.substr(0, prefix_length) != wanted.prefix) continue;
      uncertain = true;
      members.push_back(host_name);
    } else if (in_capitals(host_name).starts_with(wanted.prefix + "~")) {
      members.push_back(host_name);
    } else if (long_parts(host_name).base == wanted.prefix) {
      plain.push_back(host_name);
    }
  }
  for (const std::string& name : plain) {
    const auto twins = std::count_if(plain.begin(), plain.end(), [&](const std::string& other) {
      return in_capitals(other) == in_capitals(name);
    });
    if (twins < 2) continue;
    uncertain = true;
    members.push_back(name);
  }
  return members;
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
    bool uncertain = false;
    const std::vector<std::string> members = numbered_with(host_names, *wanted, uncertain);
    if (members.size() == 1 && !fits_dos(members[0])) {
      if (wanted->number == 1 && extension_of(members[0]) == wanted->extension)
        return {members[0], {}};
      return {};
    }
    if (uncertain) {
      DosNameMatch match;
      if (wanted->number > members.size()) return match;
      for (const std::string& member : members)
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

}  // namespace tallix
