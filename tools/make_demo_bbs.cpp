// Writes a demo BBS main directory: RENEGADE.DAT naming DATA\ as its data directory, and
// DATA/HISTORY.DAT with a few hundred plausible days ending today.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "data/config_record.hpp"
#include "data/day_record.hpp"

namespace {

using tallix::ConfigRecord;
using tallix::DayRecord;

void write_bytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Draws one day from the caller's generator, taken by reference so that successive days continue
// one sequence. Posts, active minutes and kilobytes are scaled from callers or transfers, which
// keeps the figures of a day consistent.
DayRecord demo_day(std::chrono::year_month_day date, std::mt19937& random, bool weekend) {
  // Both ends are included.
  auto between = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  DayRecord day;
  // Keeps the last two decimal digits: 7 gives 07 and 1996 gives 96, so the date comes out as
  // MM/DD/YY.
  auto two_digits = [](unsigned value) {
    return std::string{static_cast<char>('0' + value / 10 % 10),
                       static_cast<char>('0' + value % 10)};
  };
  day.date.assign(two_digits(static_cast<unsigned>(date.month())) + "/" +
                  two_digits(static_cast<unsigned>(date.day())) + "/" +
                  two_digits(static_cast<unsigned>(static_cast<int>(date.year()))));
  day.callers = static_cast<std::uint16_t>(between(8, weekend ? 70 : 45));
  // A day has 1440 minutes: 70 callers at 30 minutes would make 2100, which is cut to 1440.
  day.active_minutes = static_cast<std::uint16_t>(std::min(1440, day.callers * between(9, 30)));
  day.new_users = static_cast<std::uint16_t>(between(0, 4));
  day.public_posts = static_cast<std::uint16_t>(between(0, 3 * day.callers));
  day.private_posts = static_cast<std::uint16_t>(between(0, day.callers / 2));
  day.feedback = static_cast<std::uint16_t>(between(0, 2));
  // The first factor is zero half the time, so most days show no errors and the rest at most
  // three.
  day.errors = static_cast<std::uint16_t>(between(0, 1) * between(0, 3));
  day.uploads = static_cast<std::uint16_t>(between(0, 12));
  day.downloads = static_cast<std::uint16_t>(between(2, 80));
  // A size per file times the number of files, so a day without uploads has no upload kilobytes
  // either.
  day.upload_kbytes = day.uploads * between(40, 900);
  day.download_kbytes = day.downloads * between(40, 900);
  return day;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: make_demo_bbs DIRECTORY [DAYS]\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  // Without a second argument the history covers 400 days; stoi throws on text that does not start
  // with a number.
  const int days = argc == 3 ? std::stoi(argv[2]) : 400;
  std::filesystem::create_directories(root / "DATA");

  ConfigRecord config;
  config.store_data_path("DATA\\");
  write_bytes(root / "RENEGADE.DAT", config.bytes.data(), config.bytes.size());

  // The fixed seed starts every run on the same random sequence, though the dates follow the
  // clock.
  std::mt19937 random(1996);
  // The system clock counts in UTC, so today is the UTC date.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  std::vector<std::uint8_t> history;
  // Records go in oldest first: with 400 days the first is 399 days back and the last is today.
  // Zero days leave an empty history.
  for (int back = days - 1; back >= 0; --back) {
    const auto day = today - std::chrono::days(back);
    // ISO numbering runs from Monday as 1 to Sunday as 7, so 6 and above is the weekend.
    const bool weekend = std::chrono::weekday(day).iso_encoding() >= 6;
    const auto bytes = encode(demo_day(std::chrono::year_month_day(day), random, weekend));
    history.insert(history.end(), bytes.begin(), bytes.end());
  }
  write_bytes(root / "DATA" / "HISTORY.DAT", history.data(), history.size());
  std::cout << "demo BBS with " << days << " days written to " << root.string() << "\n";
  return 0;
}
