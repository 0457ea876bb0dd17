#include "import/utf16_input.hpp"

namespace tallix {

bool is_utf16(std::string_view start) {
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return true;
  return start.substr(0, start.find('\n')).find('\0') != std::string_view::npos;
}

}  // namespace tallix
