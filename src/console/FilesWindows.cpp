// File operations that differ between the platforms: Windows.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "console/Files.h"

namespace quelt {

namespace {

// The system's message for error `code`, without the line end and the full
// stop it closes with, as the C library's messages read.
std::string Reason(DWORD code) {
  char text[512];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, text, sizeof text, nullptr);
  std::string reason(text, n);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == '.' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason.empty() ? "error " + std::to_string(code) : reason;
}

}  // namespace

std::FILE* CreateNewFile(const std::string& path) {
  int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (!file) {
    int error = errno;
    _close(fd);
    _unlink(path.c_str());
    errno = error;
  }
  return file;
}

// rename() on Windows refuses an existing target; MoveFileEx replaces it.
// The narrow names go through the same code page as the C library's fopen.
std::optional<std::string> RenameOver(const std::string& from, const std::string& to) {
  if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return Reason(GetLastError());
  }
  return std::nullopt;
}

}  // namespace quelt
