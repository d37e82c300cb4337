#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "io/FileCalls.h"
#include "io/Files.h"

namespace quelt {

namespace {

bool IsSpecial(const struct stat& st) { return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode); }

// A socket that is there is written by connecting to it, as open cannot;
// -1 with errno set when it cannot be.
int ConnectTo(const std::string& path) {
  struct sockaddr_un address {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const struct sockaddr*>(&address), sizeof address) != 0) {
    int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// A device, a FIFO or a socket, opened to be written in order.
int OpenInPlace(const std::string& path, const struct stat& st) {
  return S_ISSOCK(st.st_mode) ? ConnectTo(path)
                              : open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

const int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

}  // namespace

// Looked at through its links as they are: /dev/stdout leads to a pipe that
// has no path of its own.
Target TargetOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Target::kWhole;
  if (S_ISDIR(st.st_mode)) return Target::kFolder;
  return IsSpecial(st) ? Target::kInPlace : Target::kWhole;
}

// The line ends are the same in text and in bytes.
void StandardOutputInBytes() {}

int OpenInPlace(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return -1;
  return OpenInPlace(path, st);
}

// A link that points nowhere gives the name it points to, so that the file
// is made there.
std::string LinkTarget(std::string path) {
  for (int n = 0; n < 40; ++n) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[PATH_MAX];
    ssize_t size = readlink(path.c_str(), target, sizeof target);
    if (size <= 0 || static_cast<std::size_t>(size) == sizeof target) return path;
    std::string link(target, static_cast<std::size_t>(size));
    // A relative link is read from the folder that holds it.
    std::size_t slash = path.rfind('/');
    path = link[0] == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
  }
  return path;
}

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

// O_EXCL with O_NOFOLLOW: a link that is there fails as a name taken.
int CreateNew(const std::string& path, bool /*text*/) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

long long WriteSome(int fd, std::string_view data) {
  ssize_t n;
  do {
    n = write(fd, data.data(), data.size());
  } while (n < 0 && errno == EINTR);
  return n;
}

int CloseFile(int fd) { return close(fd); }

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

std::string RenameOver(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) != 0 ? std::strerror(errno) : "";
}

int OpenRows(const std::string& path) {
  struct stat st;
  bool socket = stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
  return socket ? OpenInPlace(path, st)
                : open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
}

// Standard output appended to a file (`>>`) writes at its end, whatever the
// offset says: what is there already is never cut.
RowsStart StartOfRows(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return {false, 0};
  int flags = fcntl(fd, F_GETFL);
  return {true, flags >= 0 && (flags & O_APPEND) ? st.st_size : lseek(fd, 0, SEEK_CUR)};
}

long long EndOfRows(int /*fd*/, long long length, std::size_t written) {
  return length + static_cast<long long>(written);
}

void CutBack(int fd, long long length) {
  if (ftruncate(fd, static_cast<off_t>(length)) != 0) return;
  lseek(fd, static_cast<off_t>(length), SEEK_SET);
}

void RemoveTemporary(const char* path, int /*fd*/) { unlink(path); }

// A signal ignored when the program started (`nohup`, `trap '' INT`) stays
// ignored.
void RemoveTemporaryFilesOnSignals() {
  for (int sig : kEndSignals) {
    struct sigaction inherited {};
    if (sigaction(sig, nullptr, &inherited) != 0 || inherited.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    // The handler never interrupts itself for another of these signals.
    sigemptyset(&action.sa_mask);
    for (int other : kEndSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
  }
}

void ReportWritesPastTheSizeLimit() { signal(SIGXFSZ, SIG_IGN); }

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace quelt
