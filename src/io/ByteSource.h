#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quelt {

/// Reads at most `size` bytes of `fp` into `data` and returns how many, 0 at
/// the end of the file. A failed read sets `error` to the system's error
/// number; the bytes returned with it are good.
using ReadFn = std::function<std::size_t(std::FILE* fp, char* data, std::size_t size, int& error)>;

/// The ReadFn of the program: fread.
std::size_t ReadFile(std::FILE* fp, char* data, std::size_t size, int& error);

/// The bytes of a file read in (a catalogue, a schedule), read in blocks as
/// they are needed, so that what follows the last byte a reader takes is
/// never read. After a failed read the bytes before the failure are given
/// out, then the end.
class ByteSource {
 public:
  static constexpr std::size_t kBlock = 64 * 1024;

  ByteSource(std::FILE* fp, ReadFn read) : fp_(fp), read_(std::move(read)) {}

  /// The next byte, or EOF at the end of the file or at a read error.
  int Next() {
    if (pos_ == size_ && !Fill()) return EOF;
    return static_cast<unsigned char>(data_[pos_++]);
  }
  /// The byte `ahead` places after the next one, without taking it, or EOF.
  int Peek(std::size_t ahead) {
    while (size_ - pos_ <= ahead) {
      if (!Fill()) return EOF;
    }
    return static_cast<unsigned char>(data_[pos_ + ahead]);
  }
  /// True when the next bytes are `bytes`, and with `end` also when the end
  /// of the file follows them (not a failed read); takes nothing.
  bool Ahead(std::string_view bytes, bool end);
  /// The system's error number of the read that failed, or 0.
  int error() const { return error_; }
  /// True when the end of the file has been given out.
  bool Ended() const { return ended_ && pos_ == size_; }

  /// Keeps every byte given out from here on; call it before the first.
  void Keep() { keeping_ = true; }
  /// The bytes given out since Keep(), or nothing when they were more than
  /// kMostKept bytes, too many to keep.
  std::optional<std::string> Kept() const;
  static constexpr std::size_t kMostKept = 2 * 1024 * 1024;

 private:
  bool Fill();  // appends a block; false at the end or after a failed read

  std::FILE* fp_;
  ReadFn read_;
  // The bytes read, size_ of them, given out up to pos_. The room for a
  // block is read into as it is, never cleared first.
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0, capacity_ = 0;
  std::size_t pos_ = 0;
  bool ended_ = false;
  int error_ = 0;
  bool keeping_ = false;
  std::string kept_;  // the blocks given out whole since Keep()
};

/// Takes a UTF-8 byte-order mark at the start of `in`, if there is one.
void SkipByteOrderMark(ByteSource& in);

}  // namespace quelt
