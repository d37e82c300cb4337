#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/Console.h"

namespace quelt {

/// A console that gathers a short text in room of its own, as fast as a
/// stream's report is gathered, for a caller that keeps the text and writes
/// it on again. It reads no answers.
class BlockConsole : public Console {
 public:
  BlockConsole() {
    room_ = buffer_;
    roomend_ = room_ + sizeof buffer_;
  }
  BlockConsole(const BlockConsole&) = delete;
  BlockConsole& operator=(const BlockConsole&) = delete;

  void Write(std::string_view text) override;
  int ReadByte() override { return EOF; }
  /// The text gathered so far.
  std::string_view text();
  /// Forgets the text, to gather the next.
  void Clear() {
    room_ = buffer_;
    longer_.clear();
  }

 protected:
  bool MakeRoom(std::size_t size) override;

 private:
  // Room for Print's longest bounded text and a class block after it; a
  // longer text moves on into `longer_`.
  char buffer_[2 * kLongestRoom];
  std::string longer_;
};

}  // namespace quelt
