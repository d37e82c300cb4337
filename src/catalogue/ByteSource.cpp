#include "catalogue/ByteSource.h"

#include <cerrno>

namespace quelt {

std::size_t ReadFile(std::FILE* fp, char* data, std::size_t size, int& error) {
  errno = 0;
  std::size_t n = std::fread(data, 1, size, fp);
  if (n < size && std::ferror(fp)) error = errno != 0 ? errno : EIO;
  return n;
}

bool ByteSource::Fill() {
  if (ended_ || error_ != 0) return false;
  // Bytes given out are kept only while a look ahead still needs them.
  if (pos_ == data_.size()) {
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

}  // namespace quelt
