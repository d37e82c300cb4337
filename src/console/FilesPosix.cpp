/*
 * Output is gathered in a temporary file and renamed over the destination when complete. The
 * descriptor is the shared state: while it is 0 or more, failure or destruction closes and deletes
 * the temporary file. Commit gives it up, so every Write comes before it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "console/Console.h"
#include "console/Files.h"

namespace quelt {

AtomicFile::AtomicFile(std::string path, const char* what, bool /*text*/)
    : path_(std::move(path)), what_(what) {
  // O_EXCL with O_NOFOLLOW: a name that is taken, a link included, is
  // never opened; the next number is tried.
  for (int n = 0; fd_ < 0; ++n) {
    temporary_ = path_ + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(n);
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a taken name is retried, for n from 0 to 100; any other error fails at once.
    if (fd_ < 0 && (errno != EEXIST || n == 100)) Fail(errno);
  }
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) {
    close(fd_);
    unlink(temporary_.c_str());
  }
}

void AtomicFile::Fail(int error) {
  std::string reason = std::strerror(error);
  if (fd_ >= 0) {
    close(fd_);
    unlink(temporary_.c_str());
    fd_ = -1;
  }
  throw FileFailed(what_, path_ + ": " + reason);
}

void AtomicFile::Write(std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd_, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno, so EIO stands in for it.
    if (n <= 0) Fail(n < 0 ? errno : EIO);
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

void AtomicFile::Commit() {
  int fd = fd_;
  // Cleared first, so that the destructor neither closes the descriptor again nor unlinks the
  // name.
  fd_ = -1;
  if (close(fd) != 0 || rename(temporary_.c_str(), path_.c_str()) != 0) {
    int error = errno;
    unlink(temporary_.c_str());
    throw FileFailed(what_, path_ + ": " + std::strerror(error));
  }
}

void ReportWritesPastTheSizeLimit() { signal(SIGXFSZ, SIG_IGN); }

bool IsFolder(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a folder counts.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace quelt
