#include "io/Files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "io/Failed.h"
#include "io/FileCalls.h"
#include "io/TemporaryFiles.h"

namespace quelt {

namespace {

// Makes a new file named `base`, the process id, "-" and the first number
// whose name is free, and keeps it to be removed on a signal: its
// descriptor in `fd`, its name in `name` and its place in the table of
// temporary files in `slot`. A name that is taken, a link included, is never
// opened; the next number is tried. The name is kept before the file is
// made, so that a signal in between still removes it. Returns the error of
// the last try where no file was made (`fd` below 0), else 0.
int MakeTemporary(const std::string& base, bool text, int& fd, std::string& name, int& slot) {
  for (int n = 0;; ++n) {
    name = base + std::to_string(ProcessId()) + "-" + std::to_string(n);
    slot = KeepTemporary(name);
    fd = CreateNew(name, text);
    KeepTemporaryDescriptor(slot, fd);
    if (fd >= 0) return 0;
    int error = errno;
    ForgetTemporary(slot);
    slot = -1;
    if (error != EEXIST || n == 100) return error;
  }
}

}  // namespace

AtomicFile::AtomicFile(std::string path, const char* what, bool text)
    : path_(std::move(path)), what_(what) {
  if (path_ == "-") {
    fd_ = kStandardOutput;
    direct_ = true;
    if (!text) StandardOutputInBytes();
    return;
  }
  if (path_.empty()) Fail(ENOENT);
  Target target = TargetOf(path_);
  if (target == Target::kFolder) Fail(EISDIR);
  if (target == Target::kInPlace) {
    direct_ = true;
    fd_ = OpenInPlace(path_);
    if (fd_ < 0) Fail(errno);
    return;
  }
  replaced_ = LinkTarget(path_);
  int error = MakeTemporary(replaced_ + ".tmp", text, fd_, temporary_, slot_);
  if (fd_ < 0) Fail(error);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0 && fd_ != kStandardOutput) CloseFile(fd_);
  if (fd_ >= 0 && !direct_) RemoveFile(temporary_);
  ForgetTemporary(slot_);
}

void AtomicFile::Fail(int error) {
  std::string reason = std::strerror(error);
  if (fd_ >= 0) {
    if (fd_ != kStandardOutput) CloseFile(fd_);
    if (!direct_) RemoveFile(temporary_);
    fd_ = -1;
  }
  ForgetTemporary(slot_);
  slot_ = -1;
  throw FileFailed(what_, path_ + ": " + reason);
}

void AtomicFile::Write(std::string_view data) {
  while (!data.empty()) {
    long long n = WriteSome(fd_, data);
    if (n <= 0) Fail(n < 0 ? errno : EIO);
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

void AtomicFile::Commit() {
  int fd = fd_;
  fd_ = -1;
  if (direct_) {
    if (fd != kStandardOutput && CloseFile(fd) != 0) {
      throw FileFailed(what_, path_ + ": " + std::strerror(errno));
    }
    return;
  }
  std::string reason =
      CloseFile(fd) != 0 ? std::strerror(errno) : RenameOver(temporary_, replaced_);
  if (!reason.empty()) RemoveFile(temporary_);
  ForgetTemporary(slot_);
  slot_ = -1;
  if (!reason.empty()) throw FileFailed(what_, path_ + ": " + reason);
}

ScratchFile::ScratchFile(const std::string& beside, const char* what)
    : beside_(beside), what_(what) {
  std::string base;
  if (beside_ != "-" && TargetOf(beside_) == Target::kWhole) {
    base = LinkTarget(beside_) + ".parts";
  } else {
    std::error_code ignored;
    base = (std::filesystem::temp_directory_path(ignored) / "quelt-sheet.parts").string();
  }
  int error = MakeTemporary(base, false, fd_, temporary_, slot_);
  if (fd_ < 0) Fail(error);
}

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) CloseFile(fd_);
  if (slot_ >= 0 || fd_ >= 0) RemoveFile(temporary_);
  ForgetTemporary(slot_);
}

void ScratchFile::Fail(int error) {
  std::string reason = std::strerror(error);
  if (fd_ >= 0) CloseFile(fd_);
  fd_ = -1;
  if (!temporary_.empty()) RemoveFile(temporary_);
  ForgetTemporary(slot_);
  slot_ = -1;
  throw FileFailed(what_, beside_ + ": " + reason);
}

void ScratchFile::Write(std::string_view data) {
  while (!data.empty()) {
    long long n = WriteSome(fd_, data);
    if (n <= 0) Fail(n < 0 ? errno : EIO);
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ScratchFile::ReadBack(const std::function<void(std::string_view)>& take) {
  int fd = fd_;
  fd_ = -1;
  if (CloseFile(fd) != 0) Fail(errno);
  // Closed before the file is removed, also when `take` throws.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(temporary_.c_str(), "rb"),
                                                     &std::fclose);
  if (!in) Fail(errno);
  std::string piece(1 << 16, '\0');
  for (;;) {
    std::size_t n = std::fread(piece.data(), 1, piece.size(), in.get());
    if (n > 0) take(std::string_view(piece.data(), n));
    if (n < piece.size()) break;
  }
  bool failed = std::ferror(in.get()) != 0;
  in.reset();
  if (failed) Fail(EIO);
  RemoveFile(temporary_);
  ForgetTemporary(slot_);
  slot_ = -1;
}

void RemoveTemporaryFiles() { ForEachTemporary(RemoveTemporary); }

// Only async-signal-safe calls from here to the end of the handler.
extern "C" void OnEndSignal(int sig) {
  RemoveTemporaryFiles();
  signal(sig, SIG_DFL);
  raise(sig);
}

RowFile::RowFile(std::string path, const char* what) : path_(std::move(path)), what_(what) {
  if (path_ == "-") {
    fd_ = kStandardOutput;
    owned_ = false;
  } else {
    fd_ = OpenRows(path_);
    if (fd_ < 0) Fail(errno);
  }
  RowsStart start = StartOfRows(fd_);
  regular_ = start.regular;
  length_ = start.length;
}

RowFile::~RowFile() {
  if (owned_ && fd_ >= 0) CloseFile(fd_);
}

void RowFile::Fail(int error) {
  throw FileFailed(what_, (owned_ ? path_ : "standard output") + ": " + std::strerror(error));
}

void RowFile::Write(std::string_view row) {
  std::string_view rest = row;
  while (!rest.empty()) {
    long long n = WriteSome(fd_, rest);
    if (n <= 0) {
      int error = n < 0 ? errno : EIO;
      // A row cut short would read as a whole row with other values.
      if (regular_) CutBack(fd_, length_);
      Fail(error);
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (regular_) length_ = EndOfRows(fd_, length_, row.size());
}

void RowFile::Close() {
  if (!owned_ || fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (CloseFile(fd) != 0) Fail(errno);
}

}  // namespace quelt
