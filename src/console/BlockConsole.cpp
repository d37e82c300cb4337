/*
 * Gathers text in a fixed buffer and moves it, in order, to a string when room runs out.
 */
#include "console/BlockConsole.h"

#include <cstring>

namespace quelt {

void BlockConsole::Write(std::string_view text) {
  // Emptying the buffer first keeps the order when the text goes straight to `longer_`.
  if (text.size() > static_cast<std::size_t>(roomend_ - room_)) MakeRoom(text.size());
  if (text.size() > static_cast<std::size_t>(roomend_ - room_)) {
    longer_.append(text);
    return;
  }
  std::memcpy(room_, text.data(), text.size());
  room_ += text.size();
}

bool BlockConsole::MakeRoom(std::size_t) {
  longer_.append(buffer_, static_cast<std::size_t>(room_ - buffer_));
  room_ = buffer_;
  return true;
}

std::string_view BlockConsole::text() {
  std::string_view gathered(buffer_, static_cast<std::size_t>(room_ - buffer_));
  if (longer_.empty()) return gathered;
  // Adds the buffered tail, so one view covers everything.
  MakeRoom(0);
  return longer_;
}

}  // namespace quelt
