#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "console/Console.h"

namespace quelt {

/// The console on two byte streams, with the platform's transfers left to a
/// subclass: the report is gathered and handed over in full blocks, the
/// answers are read in blocks, or a byte at a time from a terminal, whose
/// line the single-key reads must find untouched.
class StreamConsole : public Console {
 public:
  /// The report's block for a file or a pipe, and for a terminal.
  static constexpr std::size_t kWriteBlock = 256 * 1024;
  static constexpr std::size_t kTerminalWriteBlock = 64 * 1024;
  /// The most a read of the answers asks for.
  static constexpr std::size_t kReadBlock = 64 * 1024;

  StreamConsole(bool blockreads, std::size_t writeblock);

  /// Appends to the pending report, which is handed over in full blocks.
  void Write(std::string_view text) override;
  /// The next answer byte, or EOF. When none is left over from the last
  /// read, the pending report is handed over before reading.
  int ReadByte() override;
  /// Hands over the pending report; throws OutputFailed if it cannot.
  void Flush();

 protected:
  /// Writes all of `text`, or throws OutputFailed with the system's reason.
  virtual void WriteOut(std::string_view text) = 0;
  /// Reads at most `size` bytes into `data` and returns how many: 0 at the
  /// end of input. Throws InputFailed with the system's reason.
  virtual std::size_t ReadIn(char* data, std::size_t size) = 0;
  /// Hands a full block over when Print and Line have run past it.
  bool MakeRoom(std::size_t size) override;

 private:
  void HandOverBlock();

  // The pending report, from out_ up to room_. Print and Line may run past
  // the block by up to kLongestRoom bytes, which then start the next one.
  std::unique_ptr<char[]> out_;
  std::size_t writeblock_;
  std::unique_ptr<char[]> in_;
  std::size_t inpos_ = 0, insize_ = 0;
  std::size_t readsize_;
};

}  // namespace quelt
