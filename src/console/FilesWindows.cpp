/*
 * Builds the output under a temporary name with the C runtime's descriptor calls, then moves it
 * over the destination with the Windows API. An open descriptor marks a temporary file still to be
 * deleted, by Fail or the destructor; Commit clears that mark before it closes and moves the file.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "console/Console.h"
#include "console/Files.h"

namespace quelt {

AtomicFile::AtomicFile(std::string path, const char* what, bool text)
    : path_(std::move(path)), what_(what) {
  // _O_TEXT makes _write turn each "\n" into "\r\n"; _O_BINARY leaves the bytes as they are.
  int mode = _O_WRONLY | _O_CREAT | _O_EXCL | (text ? _O_TEXT : _O_BINARY);
  for (int n = 0; fd_ < 0; ++n) {
    temporary_ = path_ + ".tmp" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(n);
    fd_ = _open(temporary_.c_str(), mode, _S_IREAD | _S_IWRITE);
    if (fd_ < 0 && (errno != EEXIST || n == 100)) Fail(errno);
  }
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) {
    _close(fd_);
    _unlink(temporary_.c_str());
  }
}

void AtomicFile::Fail(int error) {
  std::string reason = std::strerror(error);
  if (fd_ >= 0) {
    _close(fd_);
    _unlink(temporary_.c_str());
    fd_ = -1;
  }
  throw FileFailed(what_, path_ + ": " + reason);
}

void AtomicFile::Write(std::string_view data) {
  while (!data.empty()) {
    // _write returns its count as an int, so a call gets at most 1 MiB: 2.5 MiB goes as 1, 1 and
    // 0.5 when each is taken whole.
    unsigned chunk = data.size() > 1u << 20 ? 1u << 20 : static_cast<unsigned>(data.size());
    int n = _write(fd_, data.data(), chunk);
    if (n <= 0) Fail(n < 0 ? errno : EIO);
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

void AtomicFile::Commit() {
  int fd = fd_;
  fd_ = -1;
  if (_close(fd) != 0) {
    int error = errno;
    _unlink(temporary_.c_str());
    throw FileFailed(what_, path_ + ": " + std::strerror(error));
  }
  // Without MOVEFILE_REPLACE_EXISTING the move would fail where the destination exists.
  if (!MoveFileExA(temporary_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    _unlink(temporary_.c_str());
    throw FileFailed(what_, path_ + ": the file cannot be replaced (error " +
                                std::to_string(GetLastError()) + ")");
  }
}

// Windows has no file size signal: a write past a limit fails as any other.
void ReportWritesPastTheSizeLimit() {}

bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the folder bit included, so it is ruled out first.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace quelt
