/*
 * Puts a BBS directory on disk from day records and reads it back, both as raw bytes and as
 * decoded days. The constructor makes a fresh temporary folder and moves the process into it, but
 * writes no files; the with_ methods do that and return the object, so that calls chain. They all
 * end in write_file, as the readers end in read_file, and both handle a whole file at once. The
 * destructor returns to the earlier directory and deletes the folder with its contents.
 */
#include "support/bbs_directory.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tallix::test {

// Each field takes n by its own factor or modulus, so that a mixed-up field shows. For n = 13 the
// date is 02/14/93, with 481 active minutes and 14 callers.
DayRecord sample_day(int n) {
  DayRecord day;
  // A date of at most 28 exists in every month. The dates do not run in order: n = 9 gives
  // 10/10/99 and n = 10 gives 11/11/90, which is why consecutive_days replaces them.
  const int month = 1 + n % 12, date = 1 + n % 28, year = 90 + n % 10;
  auto two_digits = [](int value) {
    return std::string{char('0' + value / 10), char('0' + value % 10)};
  };
  day.date.assign(two_digits(month) + "/" + two_digits(date) + "/" + two_digits(year));
  day.extra_counts = {static_cast<std::uint16_t>(n), 1, 2, 3, static_cast<std::uint16_t>(n * 7)};
  // The modulus keeps the minutes within 0 to 1440, the length of a day; n = 39 gives 1443 and
  // wraps to 2.
  day.active_minutes = static_cast<std::uint16_t>((n * 37) % 1441);
  day.callers = static_cast<std::uint16_t>(1 + n % 50);
  day.new_users = static_cast<std::uint16_t>(n % 5);
  day.public_posts = static_cast<std::uint16_t>(n % 90);
  day.private_posts = static_cast<std::uint16_t>(n % 20);
  day.feedback = static_cast<std::uint16_t>(n % 3);
  day.errors = static_cast<std::uint16_t>(n % 2);
  day.uploads = static_cast<std::uint16_t>(n % 9);
  day.downloads = static_cast<std::uint16_t>(n % 60);
  day.upload_kbytes = n * 113;
  day.download_kbytes = n * 997;
  return day;
}

std::string stored_date(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month, date.day, date.year % 100);
  return text;
}

std::vector<DayRecord> sample_days(int count) {
  std::vector<DayRecord> days;
  for (int n = 0; n < count; ++n) days.push_back(sample_day(n));
  return days;
}

std::vector<DayRecord> consecutive_days(int count) {
  std::vector<DayRecord> days = sample_days(count);
  const std::int64_t first = day_number({1980, 1, 1});
  // Only the date is replaced, so the counters still tell the days apart. Day 31 becomes 02/01/80.
  for (std::size_t i = 0; i < days.size(); ++i)
    days[i].date.assign(stored_date(date_of_day_number(first + static_cast<std::int64_t>(i))));
  return days;
}

std::vector<std::uint8_t> encode_days(const std::vector<DayRecord>& days) {
  std::vector<std::uint8_t> bytes;
  for (const DayRecord& day : days) {
    const auto record = encode(day);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

namespace {

// A new directory under the system's temporary one, private to its owner, named as mkdtemp
// names it: tallix- and six random letters or digits.
std::filesystem::path make_temporary_directory() {
  // One generator serves the whole process, so a second directory continues the sequence and does
  // not start from a new seed.
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "tallix-";
    // The 1 taken off leaves out the literal's terminating zero, which must not get into a name.
    for (int i = 0; i < 6; ++i) name += letters[random() % (sizeof letters - 1)];
    const auto path = std::filesystem::temp_directory_path() / name;
    // create_directory returns false for a directory that is already there, so a taken name leads
    // to another draw and is not shared.
    if (std::filesystem::create_directory(path)) {
      std::filesystem::permissions(path, std::filesystem::perms::owner_all);
      return path;
    }
  }
  throw std::runtime_error("no new temporary directory after 100 names");
}

}  // namespace

// previous_ is declared before root_ and so is set first, while the process is still in its old
// directory.
BbsDirectory::BbsDirectory(std::string data_path)
    : previous_(std::filesystem::current_path()), root_(make_temporary_directory()) {
  std::filesystem::current_path(root_);
  // The filler runs 7, 38, 69 and so on, wrapping from 255 to 30 at index 9. It has to come before
  // store_data_path, whose bytes it would otherwise overwrite.
  for (std::size_t i = 0; i < config_.bytes.size(); ++i)
    config_.bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
  config_.store_data_path(data_path);
}

BbsDirectory::~BbsDirectory() {
  // The process leaves the folder first, because Windows does not remove a directory that is some
  // process's current one.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // Gives the owner's rights back in case a test took them from the folder, since remove_all needs
  // them to empty it. Errors are dropped here.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(root_, ignored);
}

BbsDirectory& BbsDirectory::with_config() {
  return with_config_bytes(std::vector<std::uint8_t>(config_.bytes.begin(), config_.bytes.end()));
}

BbsDirectory& BbsDirectory::with_config_bytes(const std::vector<std::uint8_t>& bytes) {
  write_file(config_path(), bytes);
  return *this;
}

BbsDirectory& BbsDirectory::with_history(const std::vector<DayRecord>& days,
                                         std::string extra_bytes) {
  std::vector<std::uint8_t> bytes = encode_days(days);
  bytes.insert(bytes.end(), extra_bytes.begin(), extra_bytes.end());
  return with_history_bytes(bytes);
}

BbsDirectory& BbsDirectory::with_history_bytes(const std::vector<std::uint8_t>& bytes) {
  // The constructor does not make the data directory, so it is made here; one that exists already
  // is no error.
  std::filesystem::create_directories(history_path().parent_path());
  write_file(history_path(), bytes);
  return *this;
}

BbsDirectory& BbsDirectory::history_named(std::string relative_path) {
  // Changes only the path used from now on. A file written earlier stays under its old name, so
  // call this before with_history.
  history_name_ = std::move(relative_path);
  return *this;
}

std::vector<DayRecord> BbsDirectory::history() const {
  const std::vector<std::uint8_t> bytes = history_bytes();
  std::vector<DayRecord> days;
  // Stops before an incomplete record, so the extra bytes that with_history can append are not
  // decoded.
  for (std::size_t at = 0; at + DayRecord::size <= bytes.size(); at += DayRecord::size) {
    DayRecord::Bytes record{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), DayRecord::size, record.begin());
    days.push_back(decode_day(record));
  }
  return days;
}

std::string BbsDirectory::log_text() const {
  return read_text(log_path());
}

std::string BbsDirectory::read_text(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = read_file(path);
  return std::string(bytes.begin(), bytes.end());
}

// A missing file gives an empty vector, the same as an empty file. Binary mode keeps line ends as
// they are on Windows.
std::vector<std::uint8_t> BbsDirectory::read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void BbsDirectory::write_file(const std::filesystem::path& path,
                              const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers it too.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void BbsDirectory::write_text(const std::filesystem::path& path, const std::string& text) {
  write_file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The set sorts the names, as directory_iterator promises no order. Folders inside are listed by
// name but not entered.
std::set<std::string> BbsDirectory::names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace tallix::test
