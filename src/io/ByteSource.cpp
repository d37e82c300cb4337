/*
 * Buffers a file for readers that look ahead before taking bytes. Fill starts the buffer afresh
 * once all of it is given out, and otherwise adds a block behind the unread bytes. An end or an
 * error stays set, so no later call reads again.
 */
#include "io/ByteSource.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace quelt {

std::size_t ReadFile(std::FILE* fp, char* data, std::size_t size, int& error) {
  // Cleared so that an older errno is not reported for this read.
  errno = 0;
  std::size_t n = std::fread(data, 1, size, fp);
  if (n < size && std::ferror(fp)) error = errno != 0 ? errno : EIO;
  return n;
}

bool ByteSource::Fill() {
  if (ended_ || error_ != 0) return false;
  // Bytes given out are kept only while a look ahead still needs them.
  if (pos_ == size_) {
    if (keeping_ && kept_.size() + size_ <= kMostKept) {
      kept_.append(data_.get(), size_);
    } else if (keeping_) {
      keeping_ = false;
      kept_.clear();
    }
    size_ = 0;
    pos_ = 0;
  }
  // Peek(65536) on a full first block finds no room left, so the buffer grows from 65536 to 131072
  // bytes.
  if (capacity_ - size_ < kBlock) {
    std::unique_ptr<char[]> larger(new char[size_ + kBlock]);
    if (size_ != 0) std::memcpy(larger.get(), data_.get(), size_);
    data_ = std::move(larger);
    capacity_ = size_ + kBlock;
  }
  int error = 0;
  std::size_t n = read_(fp_, data_.get() + size_, kBlock, error);
  size_ += n;
  if (error != 0) {
    error_ = error;
  } else if (n == 0) {
    ended_ = true;
  }
  return n > 0;
}

bool ByteSource::Ahead(std::string_view bytes, bool end) {
  while (size_ - pos_ < bytes.size()) {
    if (!Fill()) return false;
  }
  if (std::string_view(data_.get() + pos_, bytes.size()) != bytes) return false;
  // This Peek may itself set error_, so error_ is tested after it.
  return !end || (Peek(bytes.size()) == EOF && error_ == 0);
}

std::optional<std::string> ByteSource::Kept() const {
  if (!keeping_ || kept_.size() + pos_ > kMostKept) return std::nullopt;
  return kept_ + std::string(data_.get(), pos_);
}

void SkipByteOrderMark(ByteSource& in) {
  if (in.Peek(0) == 0xEF && in.Peek(1) == 0xBB && in.Peek(2) == 0xBF) {
    for (int k = 0; k < 3; ++k) in.Next();
  }
}

}  // namespace quelt
