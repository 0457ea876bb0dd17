// Reading a page of the table back from a screen.
#pragma once

#include <string>
#include <vector>

#include "console/screen.hpp"

namespace tallix::test {

// The days-back labels of the rows shown from row 4 on, up to the first empty row.
std::vector<int> page_labels(const Screen& screen);
// The labels from `first` down to `last`.
std::vector<int> labels_from(int first, int last);

}  // namespace tallix::test
