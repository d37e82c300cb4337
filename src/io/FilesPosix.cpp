#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "io/Failed.h"
#include "io/Files.h"
#include "io/TemporaryFiles.h"

namespace quelt {

namespace {

// The file a chain of links ends at, as a path; `path` itself when it is
// no link. A link that points nowhere gives the name it points to, so that
// the file is made there.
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

ssize_t WriteSome(int fd, std::string_view data) {
  ssize_t n;
  do {
    n = write(fd, data.data(), data.size());
  } while (n < 0 && errno == EINTR);
  return n;
}

const int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// Only async-signal-safe calls from here to the end of the handler.
void Unlink(const char* path, int /*fd*/) { unlink(path); }

extern "C" void OnEndSignal(int sig) {
  RemoveTemporaryFiles();
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

AtomicFile::AtomicFile(std::string path, const char* what, bool /*text*/)
    : path_(std::move(path)), what_(what) {
  if (path_ == "-") {
    fd_ = STDOUT_FILENO;
    direct_ = true;
    return;
  }
  if (path_.empty()) Fail(ENOENT);
  // Opened through its links as they are: /dev/stdout leads to a pipe that
  // has no path of its own.
  struct stat st;
  if (stat(path_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) Fail(EISDIR);
    if (IsSpecial(st)) {
      direct_ = true;
      fd_ = OpenInPlace(path_, st);
      if (fd_ < 0) Fail(errno);
      return;
    }
  }
  replaced_ = LinkTarget(path_);
  // O_EXCL with O_NOFOLLOW: a name that is taken, a link included, is
  // never opened; the next number is tried. The name is kept before the
  // file is made, so that a signal in between still removes it.
  for (int n = 0; fd_ < 0; ++n) {
    temporary_ = replaced_ + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(n);
    slot_ = KeepTemporary(temporary_);
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    int error = errno;
    ForgetTemporary(slot_);
    slot_ = -1;
    if (error != EEXIST || n == 100) Fail(error);
  }
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0 && fd_ != STDOUT_FILENO) close(fd_);
  if (fd_ >= 0 && !direct_) unlink(temporary_.c_str());
  ForgetTemporary(slot_);
}

void AtomicFile::Fail(int error) {
  std::string reason = std::strerror(error);
  if (fd_ >= 0) {
    if (fd_ != STDOUT_FILENO) close(fd_);
    if (!direct_) unlink(temporary_.c_str());
    fd_ = -1;
  }
  ForgetTemporary(slot_);
  slot_ = -1;
  throw FileFailed(what_, path_ + ": " + reason);
}

void AtomicFile::Write(std::string_view data) {
  while (!data.empty()) {
    ssize_t n = WriteSome(fd_, data);
    if (n <= 0) Fail(n < 0 ? errno : EIO);
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

void AtomicFile::Commit() {
  int fd = fd_;
  fd_ = -1;
  if (direct_) {
    if (fd != STDOUT_FILENO && close(fd) != 0) {
      throw FileFailed(what_, path_ + ": " + std::strerror(errno));
    }
    return;
  }
  int error = close(fd) != 0 || rename(temporary_.c_str(), replaced_.c_str()) != 0 ? errno : 0;
  if (error != 0) unlink(temporary_.c_str());
  ForgetTemporary(slot_);
  slot_ = -1;
  if (error != 0) throw FileFailed(what_, path_ + ": " + std::strerror(error));
}

RowFile::RowFile(std::string path, const char* what) : path_(std::move(path)), what_(what) {
  if (path_ == "-") {
    fd_ = STDOUT_FILENO;
    owned_ = false;
  } else {
    struct stat st;
    bool socket = stat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
    fd_ = socket ? OpenInPlace(path_, st)
                 : open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd_ < 0) Fail(errno);
  }
  struct stat st;
  regular_ = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  // Standard output appended to a file (`>>`) writes at its end, whatever
  // the offset says: what is there already is never cut.
  int flags = fcntl(fd_, F_GETFL);
  if (regular_) length_ = flags >= 0 && (flags & O_APPEND) ? st.st_size : lseek(fd_, 0, SEEK_CUR);
}

RowFile::~RowFile() {
  if (owned_ && fd_ >= 0) close(fd_);
}

void RowFile::Fail(int error) {
  throw FileFailed(what_, (owned_ ? path_ : "standard output") + ": " + std::strerror(error));
}

void RowFile::Write(std::string_view row) {
  std::string_view rest = row;
  while (!rest.empty()) {
    ssize_t n = WriteSome(fd_, rest);
    if (n <= 0) {
      int error = n < 0 ? errno : EIO;
      // A row cut short would read as a whole row with other values.
      if (regular_ && ftruncate(fd_, static_cast<off_t>(length_)) == 0) {
        lseek(fd_, static_cast<off_t>(length_), SEEK_SET);
      }
      Fail(error);
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  length_ += static_cast<long long>(row.size());
}

void RowFile::Close() {
  if (!owned_ || fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) Fail(errno);
}

void RemoveTemporaryFiles() { ForEachTemporary(Unlink); }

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
