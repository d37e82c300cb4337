/*
 * Sends summary text to a file or standard output, header first, flushing after each write. Only
 * an owned file is closed.
 */
#include "summary/SummaryFile.h"

#include <cerrno>
#include <cstring>

#include "console/Console.h"
#include "summary/Summary.h"

namespace quelt {

namespace {

[[noreturn]] void Fail() { throw FileFailed("summary", std::strerror(errno)); }

}  // namespace

SummaryFile::SummaryFile() : out_(stdout), owned_(false) { Write(SummaryHeader()); }

SummaryFile::SummaryFile(const std::string& path)
    : out_(std::fopen(path.c_str(), "wb")), owned_(true) {
  if (out_ == nullptr) Fail();
  Write(SummaryHeader());
}

SummaryFile::~SummaryFile() {
  if (owned_ && out_ != nullptr) std::fclose(out_);
}

void SummaryFile::Write(const std::string& text) {
  // Cleared so that a failure does not report an older error.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) {
    Fail();
  }
}

void SummaryFile::Close() {
  if (!owned_ || out_ == nullptr) return;
  std::FILE* out = out_;
  // Cleared before fclose, so the destructor cannot close the file again, even when Fail throws.
  out_ = nullptr;
  errno = 0;
  if (std::fclose(out) != 0) Fail();
}

}  // namespace quelt
