/*
 * Serves a file through a buffer and a read position. Fill appends blocks, emptying the buffer
 * first once all of it is given out. Ahead compares without moving the position, and Kept joins
 * the emptied blocks to the used part of the buffer.
 */
#include "catalogue/ByteSource.h"

#include <cerrno>
#include <string>

namespace quelt {

std::size_t ReadFile(std::FILE* fp, char* data, std::size_t size, int& error) {
  errno = 0;
  std::size_t n = std::fread(data, 1, size, fp);
  // EIO stands in for an errno of 0, which Fill would take for no failure.
  if (n < size && std::ferror(fp)) error = errno != 0 ? errno : EIO;
  return n;
}

bool ByteSource::Fill() {
  if (ended_ || error_ != 0) return false;
  // Bytes given out are kept only while a look ahead still needs them.
  if (pos_ == data_.size()) {
    if (keeping_ && kept_.size() + data_.size() <= kMostKept) {
      kept_ += data_;
    } else if (keeping_) {
      // Past the limit the whole copy goes, so Kept never returns a partial one.
      keeping_ = false;
      kept_.clear();
    }
    data_.clear();
    pos_ = 0;
  }
  std::size_t old = data_.size();
  data_.resize(old + kBlock);
  int error = 0;
  std::size_t n = read_(fp_, &data_[old], kBlock, error);
  data_.resize(old + n);
  if (error != 0) {
    error_ = error;
  } else if (n == 0) {
    ended_ = true;
  }
  return n > 0;
}

bool ByteSource::Ahead(std::string_view bytes, bool end) {
  while (data_.size() - pos_ < bytes.size()) {
    if (!Fill()) return false;
  }
  if (std::string_view(data_).substr(pos_, bytes.size()) != bytes) return false;
  return !end || (Peek(bytes.size()) == EOF && error_ == 0);
}

std::optional<std::string> ByteSource::Kept() const {
  if (!keeping_ || kept_.size() + pos_ > kMostKept) return std::nullopt;
  return kept_ + data_.substr(0, pos_);
}

}  // namespace quelt
