// Writes a demo BBS main directory: RENEGADE.DAT naming DATA\ as its data directory and holding
// the history's totals, and DATA/HISTORY.DAT with a few hundred plausible days ending today.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/config_record.hpp"
#include "data/day_record.hpp"
#include "data/history_totals.hpp"

namespace {

using tallix::ConfigRecord;
using tallix::DayRecord;

// Replaces an existing file of that name. A failed open leaves the stream in its failed state, so
// the write does nothing and the check after it reports that case as well.
void write_bytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Draws the figures one after another from the caller's generator, so an added, removed or moved
// draw changes the figures after it, in this day and in later ones.
DayRecord demo_day(std::chrono::year_month_day date, std::mt19937& random, bool weekend) {
  auto between = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  DayRecord day;
  auto two_digits = [](unsigned value) {
    // The last two digits, zero-padded: 2005 gives 200 % 10 = 0 and then 5, so "05". The % 10 on
    // the tens drops the century, which lets a full year through the same helper as month and day.
    return std::string{static_cast<char>('0' + value / 10 % 10),
                       static_cast<char>('0' + value % 10)};
  };
  day.date.assign(two_digits(static_cast<unsigned>(date.month())) + "/" +
                  two_digits(static_cast<unsigned>(date.day())) + "/" +
                  two_digits(static_cast<unsigned>(static_cast<int>(date.year()))));
  // Drawn first because the minutes and posts below scale with it.
  day.callers = static_cast<std::uint16_t>(between(8, weekend ? 70 : 45));
  // Capped at the minutes in a day: 70 callers at 30 minutes each would make 2100.
  day.active_minutes = static_cast<std::uint16_t>(std::min(1440, day.callers * between(9, 30)));
  day.new_users = static_cast<std::uint16_t>(between(0, 4));
  day.public_posts = static_cast<std::uint16_t>(between(0, 3 * day.callers));
  day.private_posts = static_cast<std::uint16_t>(between(0, day.callers / 2));
  day.feedback = static_cast<std::uint16_t>(between(0, 2));
  // The first draw is a switch that zeroes about half the days; with the second draw's own zeros,
  // about five days in eight show no errors.
  day.errors = static_cast<std::uint16_t>(between(0, 1) * between(0, 3));
  day.uploads = static_cast<std::uint16_t>(between(0, 12));
  day.downloads = static_cast<std::uint16_t>(between(2, 80));
  // Derived from the file counts, so a day without uploads has 0 kilobytes.
  day.upload_kbytes = day.uploads * between(40, 900);
  // Up to 80 * 900 = 72000, more than the 16-bit counts above could hold.
  day.download_kbytes = day.downloads * between(40, 900);
  return day;
}

constexpr int default_days = 400;

void print_usage(std::ostream& out) {
  out << "usage: make_demo_bbs DIRECTORY [DAYS]\n"
         "Writes a demo BBS into DIRECTORY (made where missing): RENEGADE.DAT naming DATA\\ as\n"
         "its data directory and holding the totals of the history, and DATA/HISTORY.DAT with\n"
         "DAYS plausible days ending today, or from 01/01/80 on where DAYS reach further\n"
         "back (default "
      << default_days << ", at most " << tallix::most_days << ").\n";
}

// DAYS as a whole number from 1 to the most days a history holds; nullopt for anything else.
std::optional<int> days_of(const std::string& text) {
  // At most five digits, so std::stoi below cannot overflow or throw; signs and spaces are refused
  // too.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int days = std::stoi(text);
  if (days < 1 || days > tallix::most_days) return std::nullopt;
  return days;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int usage_error = 64;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Options are looked at before the arguments are counted, so a negative DAYS such as -5 is
  // reported as an unknown option.
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      print_usage(std::cout);
      return 0;
    }
    if (argument.starts_with('-')) {
      std::cerr << "make_demo_bbs: unknown option " << argument << "\n";
      print_usage(std::cerr);
      return usage_error;
    }
  }
  if (arguments.empty() || arguments.size() > 2) {
    print_usage(std::cerr);
    return usage_error;
  }
  const std::filesystem::path root = arguments[0];
  // Only a given DAYS can yield nullopt, so arguments[1] exists in the message below.
  const std::optional<int> days = arguments.size() == 2 ? days_of(arguments[1]) : default_days;
  if (!days) {
    std::cerr << "make_demo_bbs: DAYS must be a whole number from 1 to " << tallix::most_days
              << ", not " << arguments[1] << "\n";
    return usage_error;
  }
  std::filesystem::create_directories(root / "DATA");

  // A fixed seed repeats the same random sequence on every run, though the weekend bounds still
  // move with the date.
  std::mt19937 random(1996);
  // Ending today, but never before 1980, whose dates the BBS's two-digit years cannot write.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::sys_days first_written = std::chrono::year(1980) / std::chrono::January / 1;
  // Today counts as one of the days: 400 days start 399 back. Where 1980 is the later start, the
  // count stays the same and the dates run on past today.
  const auto first = std::max(today - std::chrono::days(*days - 1), first_written);
  std::vector<std::uint8_t> history;
  tallix::HistoryTotals totals;
  for (int n = 0; n < *days; ++n) {
    const auto day = first + std::chrono::days(n);
    // ISO numbers Monday 1 to Sunday 7, so 6 and 7 are the weekend.
    const bool weekend = std::chrono::weekday(day).iso_encoding() >= 6;
    const DayRecord record = demo_day(std::chrono::year_month_day(day), random, weekend);
    // The totals take the same record that is encoded below, oldest day first.
    totals.add(record);
    const auto bytes = encode(record);
    history.insert(history.end(), bytes.begin(), bytes.end());
  }
  write_bytes(root / "DATA" / "HISTORY.DAT", history.data(), history.size());

  // The totals that Q with Y would write, so that the demo's totals are in line with its days.
  ConfigRecord config;
  // A DOS path for the BBS to read, hence the backslash, while this program reaches the same
  // directory through root / "DATA".
  config.store_data_path("DATA\\");
  config.store_totals(*totals.totals());
  write_bytes(root / "RENEGADE.DAT", config.bytes.data(), config.bytes.size());
  std::cout << "demo BBS with " << *days << " days written to " << root.string() << "\n";
  return 0;
}
