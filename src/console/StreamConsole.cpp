#include "console/StreamConsole.h"

#include <cstdio>
#include <cstring>

namespace quelt {

StreamConsole::StreamConsole(bool blockreads)
    : out_(new char[kBlock]), in_(new char[kBlock]), readsize_(blockreads ? kBlock : 1) {}

void StreamConsole::Write(std::string_view text) {
  while (text.size() > kBlock - outsize_) {
    std::size_t room = kBlock - outsize_;
    std::memcpy(out_.get() + outsize_, text.data(), room);
    outsize_ = kBlock;
    text.remove_prefix(room);
    Flush();
  }
  std::memcpy(out_.get() + outsize_, text.data(), text.size());
  outsize_ += text.size();
}

void StreamConsole::Flush() {
  if (outsize_ == 0) return;
  std::string_view pending(out_.get(), outsize_);
  // Emptied first: after a failed write nothing is left to write again.
  outsize_ = 0;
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
