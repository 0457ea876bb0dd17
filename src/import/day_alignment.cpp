#include "import/day_alignment.hpp"

#include <algorithm>

namespace tallix {

namespace {

// Pairs count first, alike pairs second: a pair weighs more than all alike pairs together.
using Score = std::uint64_t;

// Hirschberg's way: the best split of the days between the first and the second half of the
// rows, found from the scores of both halves, then each half alike; memory in proportion to the
// days, not to rows times days.
class Aligner {
 public:
  Aligner(std::span<const AlignedItem> rows, std::span<const AlignedItem> days,
          std::vector<std::size_t> row_at, std::vector<std::size_t> day_at,
          std::vector<std::optional<std::size_t>>& pairs)
      : rows_(rows),
        days_(days),
        row_at_(std::move(row_at)),
        day_at_(std::move(day_at)),
        pairs_(pairs),
        pair_weight_(row_at_.size() + 1) {}

  void run() { solve(0, row_at_.size(), 0, day_at_.size()); }

 private:
  const AlignedItem& row(std::size_t i) const { return rows_[row_at_[i]]; }
  const AlignedItem& day(std::size_t j) const { return days_[day_at_[j]]; }

  // What pairing row i with day j adds; 0 where they do not pair.
  Score weight(std::size_t i, std::size_t j) const {
    const AlignedItem& a = row(i);
    const AlignedItem& b = day(j);
    if (a.key != b.key) return 0;
    return pair_weight_ + (a.whole == b.whole ? 1 : 0);
  }

  // score[k]: the best of rows [r0, r1) against days [d0, d0 + k).
  void forward(std::size_t r0, std::size_t r1, std::size_t d0, std::size_t d1,
               std::vector<Score>& score) const {
    score.assign(d1 - d0 + 1, 0);
    for (std::size_t i = r0; i < r1; ++i) {
      Score diagonal = 0;
      for (std::size_t k = 1; k <= d1 - d0; ++k) {
        const Score above = score[k];
        Score best = std::max(above, score[k - 1]);
        if (const Score w = weight(i, d0 + k - 1)) best = std::max(best, diagonal + w);
        diagonal = above;
        score[k] = best;
      }
    }
  }

  // score[k]: the best of rows [r0, r1) against days [d0 + k, d1).
  void backward(std::size_t r0, std::size_t r1, std::size_t d0, std::size_t d1,
                std::vector<Score>& score) const {
    score.assign(d1 - d0 + 1, 0);
    for (std::size_t i = r1; i-- > r0;) {
      Score diagonal = 0;
      for (std::size_t k = d1 - d0; k-- > 0;) {
        const Score above = score[k];
        Score best = std::max(above, score[k + 1]);
        if (const Score w = weight(i, d0 + k)) best = std::max(best, diagonal + w);
        diagonal = above;
        score[k] = best;
      }
    }
  }

  void solve(std::size_t r0, std::size_t r1, std::size_t d0, std::size_t d1) {
    if (r0 == r1 || d0 == d1) return;
    if (r1 - r0 == 1) {
      std::size_t best_day = d1;
      Score best = 0;
      for (std::size_t j = d0; j < d1; ++j)
        if (const Score w = weight(r0, j); w > best) best = w, best_day = j;
      if (best_day < d1) pairs_[row_at_[r0]] = day_at_[best_day];
      return;
    }
    const std::size_t middle = r0 + (r1 - r0) / 2;
    forward(r0, middle, d0, d1, first_);
    backward(middle, r1, d0, d1, second_);
    // Of the best splits, the one that gives the first half the most, with the fewest days.
    std::size_t split = 0;
    for (std::size_t k = 1; k <= d1 - d0; ++k) {
      const Score total = first_[k] + second_[k], best = first_[split] + second_[split];
      if (total > best || (total == best && first_[k] > first_[split])) split = k;
    }
    solve(r0, middle, d0, d0 + split);
    solve(middle, r1, d0 + split, d1);
  }

  std::span<const AlignedItem> rows_, days_;
  std::vector<std::size_t> row_at_, day_at_;  // the items left to align
  std::vector<std::optional<std::size_t>>& pairs_;
  Score pair_weight_;
  std::vector<Score> first_, second_;
};

bool alike(const AlignedItem& a, const AlignedItem& b) {
  return a.key == b.key && a.whole == b.whole;
}

}  // namespace

std::vector<std::optional<std::size_t>> align(std::span<const AlignedItem> rows,
                                              std::span<const AlignedItem> days) {
  std::vector<std::optional<std::size_t>> pairs(rows.size());
  // Alike from the start: these pair in every best alignment, as the first of them.
  std::size_t row_begin = 0, day_begin = 0;
  for (; row_begin < rows.size() && day_begin < days.size() &&
         alike(rows[row_begin], days[day_begin]);
       ++row_begin, ++day_begin)
    pairs[row_begin] = day_begin;

  std::uint32_t keys = 0;
  for (const auto* items : {&rows, &days})
    for (const AlignedItem& item : *items) keys = std::max(keys, item.key + 1);
  std::vector<std::uint32_t> row_count(keys), day_count(keys);
  for (std::size_t i = row_begin; i < rows.size(); ++i) ++row_count[rows[i].key];
  for (std::size_t j = day_begin; j < days.size(); ++j) ++day_count[days[j].key];

  // Alike at the end, of a key that nothing else left has: these pair too.
  std::size_t row_end = rows.size(), day_end = days.size();
  for (;
       row_end > row_begin && day_end > day_begin && alike(rows[row_end - 1], days[day_end - 1]) &&
       row_count[rows[row_end - 1].key] == 1 && day_count[rows[row_end - 1].key] == 1;
       --row_end, --day_end) {
    pairs[row_end - 1] = day_end - 1;
    --row_count[rows[row_end - 1].key];
    --day_count[rows[row_end - 1].key];
  }

  // Between them, only what could pair at all.
  std::vector<std::size_t> row_at, day_at;
  for (std::size_t i = row_begin; i < row_end; ++i)
    if (day_count[rows[i].key] > 0) row_at.push_back(i);
  for (std::size_t j = day_begin; j < day_end; ++j)
    if (row_count[days[j].key] > 0) day_at.push_back(j);
  Aligner(rows, days, std::move(row_at), std::move(day_at), pairs).run();
  return pairs;
}

}  // namespace tallix
