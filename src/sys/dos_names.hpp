// The DOS names of host names, as DOSBox makes them when it mounts a host folder as a drive. A
// name DOS can hold stays as it is, in capitals ("Data" is DATA). Any other becomes the first six
// characters of its name before the first dot, spaces dropped, then "~" and a number, then the
// first three characters after its last dot ("My BBS Files" is MYBBSF~1). DOSBox numbers the
// names of one prefix in the order the host lists the folder, which is not the names' order and
// changes with the folder's content: a number is certain only where one name has the prefix.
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
  std::vector<std::string> candidates;  // or those it may be, when the folder's order decides
};

// The host name among `host_names` (a folder as the host lists it) that DOS calls `dos_name`: a
// short name of a long host name, else the name itself, else the name in another letter case.
DosNameMatch match_dos_name(const std::vector<std::string>& host_names,
                            const std::string& dos_name);

}  // namespace tallix
