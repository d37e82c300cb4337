#include "sheet/SheetFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "console/Files.h"

namespace quelt {

namespace {

constexpr std::size_t kBlock = 64 * 1024;
// Names tried for the temporary file before giving up: one left behind by a
// run that was killed is passed over, never overwritten.
constexpr int kTemporaryNames = 100;

std::string Reason() { return std::strerror(errno); }

}  // namespace

SheetFile::Buffer::Buffer() : block_(kBlock) { setp(block_.data(), block_.data() + block_.size()); }

bool SheetFile::Buffer::Drain() {
  std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  setp(block_.data(), block_.data() + block_.size());
  if (failure || !file) return false;
  if (size > 0 && std::fwrite(block_.data(), 1, size, file) != size) {
    failure = Reason();
    return false;
  }
  return true;
}

SheetFile::Buffer::int_type SheetFile::Buffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int SheetFile::Buffer::sync() { return Drain() ? 0 : -1; }

SheetFile::SheetFile(std::string path) : path_(std::move(path)), out_(&buffer_) {
  for (int i = 1; i <= kTemporaryNames && !buffer_.file; ++i) {
    temp_ = path_ + (i == 1 ? ".tmp" : ".tmp" + std::to_string(i));
    errno = 0;
    buffer_.file = CreateNewFile(temp_);
    if (!buffer_.file && errno != EEXIST) break;
  }
  if (!buffer_.file) {
    buffer_.failure = Reason();
    temp_.clear();
  }
}

SheetFile::~SheetFile() { Discard(); }

void SheetFile::Discard() {
  if (buffer_.file) std::fclose(buffer_.file);
  buffer_.file = nullptr;
  if (!temp_.empty()) std::remove(temp_.c_str());
  temp_.clear();
}

std::optional<std::string> SheetFile::Commit() {
  out_.flush();
  std::optional<std::string> failure = buffer_.failure;
  if (!failure && !buffer_.file) failure = "the page is complete already";
  if (!failure && std::fflush(buffer_.file) != 0) failure = Reason();
  if (!failure) {
    std::FILE* file = std::exchange(buffer_.file, nullptr);
    if (std::fclose(file) != 0) failure = Reason();
  }
  if (!failure) failure = RenameOver(temp_, path_);
  if (failure) {
    Discard();
    return failure;
  }
  temp_.clear();
  return std::nullopt;
}

}  // namespace quelt
