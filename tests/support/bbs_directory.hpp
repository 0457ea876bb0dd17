// A BBS main directory in a temporary folder: RENEGADE.DAT, a data directory and HISTORY.DAT,
// made from records and read back byte for byte. The process works inside it while it lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/config_record.hpp"
#include "data/day_record.hpp"
#include "stats/calendar_date.hpp"

namespace tallix::test {

// HISTORY.DAT's name as the program asks for it after the data path, and so names it in
// messages: on Windows in the BBS's capitals, which the system finds in any letter case.
#ifdef _WIN32
inline constexpr const char* asked_history_name = "HISTORY.DAT";
#else
inline constexpr const char* asked_history_name = "history.dat";
#endif

// A plausible day whose every field differs from its neighbours'.
DayRecord sample_day(int n);

// The date as the BBS stores it: MM/DD/YY.
std::string stored_date(const CalendarDate& date);
// `count` sample days dated one after another from 01/01/80, so that every date reads and
// follows the one before it.
std::vector<DayRecord> consecutive_days(int count);
std::vector<DayRecord> sample_days(int count);

class BbsDirectory {
 public:
  // Creates the folder and enters it; `data_path` is stored in RENEGADE.DAT as written.
  explicit BbsDirectory(std::string data_path = "DATA\\");
  ~BbsDirectory();
  BbsDirectory(const BbsDirectory&) = delete;
  BbsDirectory& operator=(const BbsDirectory&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path history_path() const { return root_ / history_name_; }
  std::filesystem::path config_path() const { return root_ / "RENEGADE.DAT"; }
  std::filesystem::path log_path() const { return root_ / "ERRORS.LOG"; }

  // Writes RENEGADE.DAT (with filler bytes that must survive) and the data directory.
  BbsDirectory& with_config();
  BbsDirectory& with_config_bytes(const std::vector<std::uint8_t>& bytes);
  BbsDirectory& with_history(const std::vector<DayRecord>& days, std::string extra_bytes = "");
  BbsDirectory& with_history_bytes(const std::vector<std::uint8_t>& bytes);
  // A directory and file layout as written: "DATA/HISTORY.DAT" unless changed.
  BbsDirectory& history_named(std::string relative_path);

  ConfigRecord config() const { return config_; }
  std::vector<std::uint8_t> config_bytes() const { return read_file(config_path()); }
  std::vector<std::uint8_t> history_bytes() const { return read_file(history_path()); }
  std::vector<DayRecord> history() const;
  std::string log_text() const;

  static std::vector<std::uint8_t> read_file(const std::filesystem::path& path);
  static std::string read_text(const std::filesystem::path& path);
  static void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
  static void write_text(const std::filesystem::path& path, const std::string& text);
  // The names of what a folder holds.
  static std::set<std::string> names_in(const std::filesystem::path& folder);

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
  std::string history_name_ = "DATA/HISTORY.DAT";
  ConfigRecord config_;
};

std::vector<std::uint8_t> encode_days(const std::vector<DayRecord>& days);

}  // namespace tallix::test
