#include "support/page_view.hpp"

#include "support/editor_run.hpp"

namespace tallix::test {

std::vector<int> page_labels(const Screen& screen) {
  std::vector<int> labels;
  for (int row = 4; row <= 18; ++row) {
    const std::string text = trimmed_row(screen, row);
    if (text.empty()) break;
    labels.push_back(std::stoi(text));  // up to the blank after the label, five digits too
  }
  return labels;
}

// labels_from(3, 1) gives 3, 2, 1; a `first` below `last` gives an empty list.
std::vector<int> labels_from(int first, int last) {
  std::vector<int> labels;
  for (int label = first; label >= last; --label) labels.push_back(label);
  return labels;
}

}  // namespace tallix::test
