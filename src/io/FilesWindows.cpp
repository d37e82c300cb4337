#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "io/Failed.h"
#include "io/Files.h"
#include "io/TemporaryFiles.h"

namespace quelt {

namespace {

constexpr int kStandardOutput = 1;

int WriteSome(int fd, std::string_view data) {
  unsigned chunk = data.size() > 1u << 20 ? 1u << 20 : static_cast<unsigned>(data.size());
  return _write(fd, data.data(), chunk);
}

// Windows removes no file that is open: it is closed first. (The handler
// runs on a thread of its own, as the program ends.)
void Unlink(const char* path, int fd) {
  if (fd >= 0) _close(fd);
  _unlink(path);
}

extern "C" void OnEndSignal(int sig) {
  RemoveTemporaryFiles();
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

// Standard output is written directly; every other name is replaced whole
// (Windows has no FIFOs, its devices are names, not files, and the C
// runtime sees no links).
AtomicFile::AtomicFile(std::string path, const char* what, bool text)
    : path_(std::move(path)), what_(what) {
  if (path_ == "-") {
    fd_ = kStandardOutput;
    direct_ = true;
    if (!text) _setmode(kStandardOutput, _O_BINARY);
    return;
  }
  if (path_.empty()) Fail(ENOENT);
  if (IsFolder(path_)) Fail(EISDIR);
  replaced_ = path_;
  int mode = _O_WRONLY | _O_CREAT | _O_EXCL | (text ? _O_TEXT : _O_BINARY);
  for (int n = 0; fd_ < 0; ++n) {
    temporary_ = path_ + ".tmp" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(n);
    slot_ = KeepTemporary(temporary_);
    fd_ = _open(temporary_.c_str(), mode, _S_IREAD | _S_IWRITE);
    KeepTemporaryDescriptor(slot_, fd_);
    if (fd_ >= 0) break;
    int error = errno;
    ForgetTemporary(slot_);
    slot_ = -1;
    if (error != EEXIST || n == 100) Fail(error);
  }
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0 && fd_ != kStandardOutput) _close(fd_);
  if (fd_ >= 0 && !direct_) _unlink(temporary_.c_str());
  ForgetTemporary(slot_);
}

void AtomicFile::Fail(int error) {
  std::string reason = std::strerror(error);
  if (fd_ >= 0) {
    if (fd_ != kStandardOutput) _close(fd_);
    if (!direct_) _unlink(temporary_.c_str());
    fd_ = -1;
  }
  ForgetTemporary(slot_);
  slot_ = -1;
  throw FileFailed(what_, path_ + ": " + reason);
}

void AtomicFile::Write(std::string_view data) {
  while (!data.empty()) {
    int n = WriteSome(fd_, data);
    if (n <= 0) Fail(n < 0 ? errno : EIO);
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

void AtomicFile::Commit() {
  int fd = fd_;
  fd_ = -1;
  if (direct_) return;
  if (_close(fd) != 0) {
    int error = errno;
    _unlink(temporary_.c_str());
    ForgetTemporary(slot_);
    slot_ = -1;
    throw FileFailed(what_, path_ + ": " + std::strerror(error));
  }
  bool moved = MoveFileExA(temporary_.c_str(), replaced_.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!moved) _unlink(temporary_.c_str());
  ForgetTemporary(slot_);
  slot_ = -1;
  if (!moved) {
    throw FileFailed(what_, path_ + ": the file cannot be replaced (error " +
                                std::to_string(GetLastError()) + ")");
  }
}

RowFile::RowFile(std::string path, const char* what) : path_(std::move(path)), what_(what) {
  if (path_ == "-") {
    fd_ = kStandardOutput;
    owned_ = false;
  } else {
    // Windows refuses a folder as "Permission denied": say what it is.
    if (IsFolder(path_)) Fail(EISDIR);
    fd_ = _open(path_.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd_ < 0) Fail(errno);
  }
  struct _stat64 st;
  regular_ = _fstat64(fd_, &st) == 0 && (st.st_mode & _S_IFREG) != 0;
  if (regular_) length_ = _telli64(fd_);
}

RowFile::~RowFile() {
  if (owned_ && fd_ >= 0) _close(fd_);
}

void RowFile::Fail(int error) {
  throw FileFailed(what_, (owned_ ? path_ : "standard output") + ": " + std::strerror(error));
}

void RowFile::Write(std::string_view row) {
  std::string_view rest = row;
  while (!rest.empty()) {
    int n = WriteSome(fd_, rest);
    if (n <= 0) {
      int error = n < 0 ? errno : EIO;
      // A row cut short would read as a whole row with other values.
      if (regular_ && _chsize_s(fd_, length_) == 0) _lseeki64(fd_, length_, SEEK_SET);
      Fail(error);
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (regular_) length_ = _telli64(fd_);
}

void RowFile::Close() {
  if (!owned_ || fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (_close(fd) != 0) Fail(errno);
}

void RemoveTemporaryFiles() { ForEachTemporary(Unlink); }

// Windows ends a console program on Ctrl-C and Ctrl-Break through SIGINT
// and SIGBREAK, and has no hang-up, quit or pipe signal.
void RemoveTemporaryFilesOnSignals() {
  for (int sig : {SIGINT, SIGTERM, SIGBREAK}) {
    if (signal(sig, OnEndSignal) == SIG_IGN) signal(sig, SIG_IGN);
  }
}

// Windows has no file size signal: a write past a limit fails as any other.
void ReportWritesPastTheSizeLimit() {}

bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace quelt
