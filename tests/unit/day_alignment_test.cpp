// The alignment of rows to days: against every alignment of small sequences tried one by one,
// and a table of the cases a sheet makes (rows removed, added, moved) and of ties.
#include "import/day_alignment.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tallix::test {
namespace {

using Pairs = std::vector<std::optional<std::size_t>>;

// "A" is key 0, "B" key 1 ...; a lower-case letter is the same key, but not alike in everything
// with the upper-case one.
std::vector<AlignedItem> items(const std::string& letters) {
  std::vector<AlignedItem> result;
  for (const char c : letters) {
    const bool lower = c >= 'a';
    const auto key = static_cast<std::uint32_t>(c - (lower ? 'a' : 'A'));
    result.push_back({key, key * 2 + (lower ? 1 : 0)});
  }
  return result;
}

struct Score {
  int pairs = 0, alike = 0;
  friend auto operator<=>(const Score&, const Score&) = default;
};

// The best score of any alignment of rows [i..) with days [j..), every choice tried.
Score best_by_trying(const std::vector<AlignedItem>& rows, const std::vector<AlignedItem>& days,
                     std::size_t i = 0, std::size_t j = 0) {
  if (i == rows.size()) return {};
  Score best = best_by_trying(rows, days, i + 1, j);
  for (std::size_t k = j; k < days.size(); ++k)
    if (rows[i].key == days[k].key) {
      Score rest = best_by_trying(rows, days, i + 1, k + 1);
      rest.pairs += 1;
      rest.alike += rows[i].whole == days[k].whole ? 1 : 0;
      best = std::max(best, rest);
    }
  return best;
}

// The score of `pairs`, after checking that they are in order and of equal keys.
Score score_of(const Pairs& pairs, const std::vector<AlignedItem>& rows,
               const std::vector<AlignedItem>& days) {
  Score score;
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (!pairs[i]) continue;
    EXPECT_TRUE(!last || *pairs[i] > *last) << "row " << i << " out of order";
    EXPECT_EQ(rows[i].key, days[*pairs[i]].key) << "row " << i;
    last = pairs[i];
    ++score.pairs;
    score.alike += rows[i].whole == days[*pairs[i]].whole ? 1 : 0;
  }
  return score;
}

TEST(Alignment, PairsAsManyDatesAsCanBeAndThenTheMostWholeDays) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 3000; ++round) {
    const auto letters = [&random](std::size_t size, int alphabet) {
      std::string text;
      for (std::size_t i = 0; i < size; ++i) {
        const int letter = static_cast<int>(random() % static_cast<unsigned>(alphabet));
        text += static_cast<char>((random() % 3 == 0 ? 'a' : 'A') + letter);
      }
      return text;
    };
    const int alphabet = 1 + round % 4;
    const std::string row_letters = letters(random() % 8, alphabet);
    const std::string day_letters = letters(random() % 8, alphabet);
    SCOPED_TRACE(row_letters + " against " + day_letters);
    const std::vector<AlignedItem> rows = items(row_letters), days = items(day_letters);
    const Pairs pairs = align(rows, days);
    ASSERT_EQ(pairs.size(), rows.size());
    EXPECT_EQ(score_of(pairs, rows, days), best_by_trying(rows, days));
    if (HasFailure()) return;
  }
}

TEST(Alignment, WhatASheetDoesAndHowTiesGo) {
  constexpr std::optional<std::size_t> none;
  struct Case {
    const char* what;
    std::string rows, days;
    Pairs pairs;
  };
  const Case cases[] = {
      {"kept", "ABCD", "ABCD", {0, 1, 2, 3}},
      {"removed", "ABDE", "ABCDE", {0, 1, 3, 4}},
      {"added", "ABXC", "ABC", {0, 1, none, 2}},
      {"a value changed", "AbC", "ABC", {0, 1, 2}},
      {"moved: added and removed", "BCA", "ABC", {1, 2, none}},
      {"newest first: the first row pairs", "CBA", "ABC", {2, none, none}},
      {"no date in common", "XY", "ABC", {none, none}},
      {"a day twice, a row once", "A", "AA", {0}},
      {"a row twice, a day once", "AA", "A", {0, none}},
      {"three rows, two days", "AAA", "AA", {0, 1, none}},
      {"two rows, three days", "AA", "AAA", {0, 1}},
      {"a changed row takes the first day of its date", "aa", "AAA", {0, 1}},
      {"after another row", "BA", "AA", {none, 0}},
      {"a whole day before the first", "A", "aA", {1}},
      {"more pairs before whole ones", "aA", "Aa", {0, 1}},
      {"of three pairs, three whole", "AbBa", "ABab", {0, none, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.rows + " against " + c.days);
    EXPECT_EQ(align(items(c.rows), items(c.days)), c.pairs);
  }
}

}  // namespace
}  // namespace tallix::test
