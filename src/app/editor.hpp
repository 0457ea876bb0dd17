// One run of the history editor: start-up, the page browser and its commands, working on
// HISTORY.DAT and RENEGADE.DAT in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/browser_state.hpp"
#include "console/console.hpp"
#include "dos/drive_map.hpp"
#include "files/config_file.hpp"
#include "files/history_file.hpp"
#include "files/history_journal.hpp"
#include "runtime/termination.hpp"

namespace tallix {

class Editor {
 public:
  Editor(Console& console, FileSystem& files, const DriveMap& drives, ExitHandlerSlot& slot,
         ExitHandlerProc handler)
      : console_(console),
        files_(files),
        drives_(drives),
        history_(files),
        journal_(files, history_),
        config_(files),
        slot_(slot),
        exit_handler_(std::move(handler)) {}

  // Never returns: every end of the run is a ProgramEnd.
  [[noreturn]] void run() {
    start_up();
    page_browser();
  }

 private:
  // Start-up.
  void start_up();
  void show_title();
  void open_files();
  void show_notice(const Notice& notice);
  void show_recovery(HistoryCommand finished);
  void ask_start();

  // The page browser and its command line.
  [[noreturn]] void page_browser();
  void show_row();
  bool previous_page();
  bool edit_chosen_day();
  void read_command();
  void write_piece(std::uint8_t attribute, std::string_view text);

  // Delete, insert and the shared days-back prompt.
  void day_command();
  bool days_back_prompt(std::string_view command_word, std::string_view tail);
  void delete_day();
  void insert_day();
  void abort_ending();

  // The day record editor.
  void edit_command();
  void edit_day();
  void show_edit_row();
  void blank_edit_area();
  void open_prompt_line();
  void blank_row(int row, int spaces);

  // Quit.
  [[noreturn]] void quit();
  void update_totals();

  Console& console_;
  FileSystem& files_;
  const DriveMap& drives_;
  HistoryFile history_;
  HistoryJournal journal_;
  ConfigFile config_;
  ExitHandlerSlot& slot_;
  ExitHandlerProc exit_handler_;

  BrowserState state_;
  std::int32_t start_value_ = 0;
  std::int32_t target_value_ = 0;
  std::string days_back_entry_;
  DayRecord record_;
  ConfigRecord config_record_;
};

}  // namespace tallix
