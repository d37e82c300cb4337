#include "console/StreamConsole.h"

#include <cstdio>
#include <cstring>

namespace quelt {

StreamConsole::StreamConsole(bool blockreads, std::size_t writeblock)
    : out_(new char[writeblock + kLongestRoom]),
      writeblock_(writeblock),
      in_(new char[kReadBlock]),
      readsize_(blockreads ? kReadBlock : 1) {
  room_ = out_.get();
  roomend_ = room_ + writeblock + kLongestRoom;
}

void StreamConsole::Write(std::string_view text) {
  while (text.size() > static_cast<std::size_t>(roomend_ - room_)) {
    std::size_t room = static_cast<std::size_t>(roomend_ - room_);
    std::memcpy(room_, text.data(), room);
    room_ = roomend_;
    text.remove_prefix(room);
    HandOverBlock();
  }
  std::memcpy(room_, text.data(), text.size());
  room_ += text.size();
}

// Less than kLongestRoom is left only past the end of the block.
bool StreamConsole::MakeRoom(std::size_t) {
  HandOverBlock();
  return true;
}

void StreamConsole::HandOverBlock() {
  std::size_t rest = static_cast<std::size_t>(room_ - out_.get()) - writeblock_;
  room_ = out_.get();  // emptied first, as in Flush
  WriteOut(std::string_view(out_.get(), writeblock_));
  std::memmove(out_.get(), out_.get() + writeblock_, rest);
  room_ = out_.get() + rest;
}

void StreamConsole::Flush() {
  if (room_ == out_.get()) return;
  std::string_view pending(out_.get(), static_cast<std::size_t>(room_ - out_.get()));
  // Emptied first: after a failed write nothing is left to write again.
  room_ = out_.get();
  WriteOut(pending);
}

int StreamConsole::ReadByte() {
  if (inpos_ == insize_) {
    Flush();
    inpos_ = insize_ = 0;  // nothing left over, even when the read throws
    insize_ = ReadIn(in_.get(), readsize_);
    if (insize_ == 0) return EOF;
  }
  return static_cast<unsigned char>(in_[inpos_++]);
}

}  // namespace quelt
