#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "io/FileCalls.h"
#include "io/Files.h"

namespace quelt {

// Every name but a folder is replaced whole: Windows has no FIFOs, and its
// devices are names, not files.
Target TargetOf(const std::string& path) {
  return IsFolder(path) ? Target::kFolder : Target::kWhole;
}

void StandardOutputInBytes() { _setmode(kStandardOutput, _O_BINARY); }

// TargetOf finds no such file; one would be opened so.
int OpenInPlace(const std::string& path) { return _open(path.c_str(), _O_WRONLY | _O_BINARY); }

// The C runtime sees no links.
std::string LinkTarget(std::string path) { return path; }

unsigned long ProcessId() { return GetCurrentProcessId(); }

int CreateNew(const std::string& path, bool text) {
  int mode = _O_WRONLY | _O_CREAT | _O_EXCL | (text ? _O_TEXT : _O_BINARY);
  return _open(path.c_str(), mode, _S_IREAD | _S_IWRITE);
}

long long WriteSome(int fd, std::string_view data) {
  unsigned chunk = data.size() > 1u << 20 ? 1u << 20 : static_cast<unsigned>(data.size());
  return _write(fd, data.data(), chunk);
}

int CloseFile(int fd) { return _close(fd); }

void RemoveFile(const std::string& path) { _unlink(path.c_str()); }

std::string RenameOver(const std::string& from, const std::string& to) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return "";
  return "the file cannot be replaced (error " + std::to_string(GetLastError()) + ")";
}

// Windows refuses a folder as "Permission denied": say what it is.
int OpenRows(const std::string& path) {
  if (IsFolder(path)) {
    errno = EISDIR;
    return -1;
  }
  return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}

RowsStart StartOfRows(int fd) {
  struct _stat64 st;
  if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFREG) == 0) return {false, 0};
  return {true, _telli64(fd)};
}

// Standard output in text mode writes a CR before each line end: the file
// tells where it is.
long long EndOfRows(int fd, long long /*length*/, std::size_t /*written*/) { return _telli64(fd); }

void CutBack(int fd, long long length) {
  if (_chsize_s(fd, length) == 0) _lseeki64(fd, length, SEEK_SET);
}

// Windows removes no file that is open: it is closed first. (The handler
// runs on a thread of its own, as the program ends.)
void RemoveTemporary(const char* path, int fd) {
  if (fd >= 0) _close(fd);
  _unlink(path);
}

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
