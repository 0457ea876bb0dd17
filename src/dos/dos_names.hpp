// The DOS names of host names, as DOSBox makes them when it mounts a host folder as a drive. A
// name DOS can hold stays as it is, in capitals ("Data" is DATA). Any other becomes the first six
// characters of its name before the first dot, spaces dropped, then "~" and a number, then the
// first three characters after its last dot ("My BBS Files" is MYBBSF~1). DOSBox numbers the
// long names of one prefix, files and folders alike, in the order the host lists the folder (as
// the listing here gives it), not the names' order: the N-th listed is ~N, from ~10 on with a
// prefix of five characters (LONGF~10). Where other names shift those numbers (a name that fits
// DOS but looks like a short name, names that differ in letter case only, or past ~9 long names
// that share five characters but not six), a short name gets only its candidates.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tallix {

// Whether DOS can hold the host name as it is: no space, no leading dot, at most eight
// characters before its last dot and three after it.
bool fits_dos(const std::string& host_name);

struct DosNameMatch {
  std::optional<std::string> name;      // the host name meant
  std::vector<std::string> candidates;  // or those it may be, where the numbers are not certain
};

// The host name among `host_names` (a folder as the host lists it) that DOS calls `dos_name`: a
// short name of a long host name, else the name itself, else the name in another letter case.
DosNameMatch match_dos_name(const std::vector<std::string>& host_names,
                            const std::string& dos_name);

// What a folder added beside `host_name` did to it: where `dos_name` is a short name of the same
// prefix as `host_name` that now stands for another of the names, the short name `host_name` has
// now ("My BBS Files" is MYBBSF~2 once "My BBS Folder" took ~1). Nothing otherwise.
std::optional<std::string> renumbered_as(const std::vector<std::string>& host_names,
                                         const std::string& dos_name, const std::string& host_name);

}  // namespace tallix
