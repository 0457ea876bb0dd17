/*
 * Lists the keys of one long editing session together with the screen rows that must appear after
 * them.
 */
#include "e2e/session_steps.hpp"

namespace tallix::test {

// The steps hold only in this order and on 100 days, numbered 0 to 99, as each starts from the
// page and field the one before it left. Rows 4 to 18 show a page of 15 days, the highest number
// first: 40 to 26, 25 to 11, then 10 to 0, which ends on row 14. Deleting a day moves the page
// from 25 down to 24, and inserting one brings 25 back. `keys` matters only for the Up key, whose
// bytes depend on the terminal; the other steps send the same bytes everywhere.
std::vector<Step> session_steps(KeySet keys) {
  return {
      typed("4"),
      typed("0").shows(11, start_prompt_99 + "40"),
      typed("\r").shows(4, "  40 ").shows(18, "  26 ").shows(24, command_line),
      typed("\r").shows(4, "  25 ").shows(18, "  11 "),
      typed("n").shows(4, "  10 ").shows(14, "   0 "),
      typed("\r").shows(4, "  10 "),
      typed("p").shows(4, "  25 "),
      typed("P").shows(4, "  40 "),
      typed("P").shows(4, "  40 ").shows(24, command_line),
      typed("\r").shows(4, "  25 "),
      typed("d").shows(24, "Which \"Days Back\" Number to DELETE, <Enter>=Abort: "),
      typed("12\r").shows(4, "  24 ").shows(18, "  10 "),
      typed("i").shows(24, "Which \"Days Back\" Number to INSERT before, <Enter>=Abort: "),
      typed("3\r").shows(4, "  25 ").shows(18, "  11 "),
      typed("e").shows(24, "Which \"Days Back\" Number to EDIT, <Enter>=Abort: "),
      typed("5"),
      typed("\r")
          .shows(20, "   5 ")
          .shows(21, "     ^^^^^^^^")
          .shows(23, "Enter new value for Date (<Enter>=Old Value)")
          .shows(24, ": "),
      typed("12/31/99").shows(24, ": 12/31/99"),
      typed("\r").shows(20, "   5 12/31/99").shows(21, "              ^^^^"),
      typed("700\r").shows(23, "Enter new value for Callers (<Enter>=Old Value):"),
      // Too large for the field: the bell, and Callers again with the entry cleared.
      typed("70000\r").shows(23, "Enter new value for Callers (<Enter>=Old Value):"),
      typed("4464\r").shows(20, "   5 12/31/99  700 4464"),
      extended(keys, PcKey::up),
      control("Ctrl-F", '\x06', 6).shows(24, "4464"),
      control("Esc", '\x1b', 27),
      typed("\r"),
      typed("65535\r"),
      typed("42\r"),
      typed("4x2\r").shows(23, "Enter new value for Feedback (<Enter>=Old Value):"),
      typed("0\r"),
      typed(" 7\r"),
      typed("24910\r"),
      typed("-5\r"),
      typed("$1F\r").shows(23, "Enter new value for K-byte Downloaded (<Enter>=Old Value):"),
      typed("99999\r").shows(4, "  25 ").shows(24, command_line),
      typed("q").shows(24, "Update RENEGADE.DAT to reflect CHANGES, <Y/N>: "),
      typed("y"),
  };
}

}  // namespace tallix::test
