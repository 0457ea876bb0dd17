/*
 * Asks on row 24 whether to store the totals, acts on the one key read, and ends the program with
 * status 0 whatever the answer. A Y sums the open history day by day through a small day source
 * and writes the result into the config file, so both files must stay open until that is done.
 */
#include "app/editor.hpp"
#include "stats/quit_totals.hpp"

namespace tallix {

namespace {

// The open history's days, each sought and read into the record buffer, which keeps the last.
class EditorDays final : public DaySource {
 public:
  EditorDays(HistoryFile& history, std::int16_t count, DayRecord& buffer)
      : history_(history), count_(count), buffer_(buffer) {}
  std::int64_t count() override { return count_; }
  void for_each(const Visitor& visit) override {
    for (std::int32_t i = 0; i < count_; ++i) {
      history_.seek(i);
      history_.read(buffer_);
      visit(i, buffer_);
    }
  }

 private:
  HistoryFile& history_;
  std::int16_t count_;
  DayRecord& buffer_;
};

}  // namespace

void Editor::quit() {
  blank_row(24, 73);
  console_.move_cursor(1, 24);
  write_piece(colour::light_blue, "Update RENEGADE.DAT to reflect ");
  write_piece(colour::light_red, "CHANGES, ");
  write_piece(colour::light_blue, "<");
  write_piece(colour::light_cyan, "Y/N");
  write_piece(colour::light_blue, ">: ");
  console_.set_text_attribute(colour::light_cyan);
  state_.command_key = console_.read_key();
  const std::uint8_t answer = to_upper(state_.command_key);
  console_.write_text(std::string(1, static_cast<char>(answer)));
  // Any key other than Y or y leaves the stored totals as they are.
  if (answer == 'Y') update_totals();

  console_.set_text_attribute(colour::light_grey);
  console_.end_line();
  console_.end_line();
  console_.write_text("Operation Complete...");
  console_.end_line();
  history_.close();
  config_.close();
  end_program(0);
}

void Editor::update_totals() {
  console_.set_text_attribute(colour::light_blue);
  blank_row(24, 73);
  console_.move_cursor(1, 24);
  console_.write_text("RENEGADE.DAT is being ");
  write_piece(colour::light_red, "UPDATED.");

  // Reading the days overwrites the one held in record_, which is not needed again since quit ends
  // the program next.
  EditorDays days(history_, state_.record_count, record_);
  // The editor holds no more days than have totals.
  config_record_.store_totals(*quit_totals(days));
  // Goes back to record 0, the one read at start-up; without the seek the write would land
  // wherever the last access left the file.
  config_.seek(0);
  config_.write(config_record_);
  config_.sync();
}

}  // namespace tallix
