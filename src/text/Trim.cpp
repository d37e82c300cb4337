/*
 * Strips the given bytes from both ends of a view without copying; all-blank text gives an empty
 * view at its end.
 */
#include "text/Trim.h"

namespace quelt {

std::string_view Trimmed(std::string_view text, std::string_view blanks) {
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace quelt
