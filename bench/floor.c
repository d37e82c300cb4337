/* The floor for writing a report: writes as many bytes as the file named by
   its argument holds to standard output, 64 KiB at a time, all from one
   buffer that holds the file's first 64 KiB. Nothing is formatted and
   nothing else is read, so its time is that of starting a process and of
   the writes alone. bench.py builds it with cc and times it beside the
   program. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kBuffer = 64 * 1024 };

int main(int argc, char** argv) {
  static char buffer[kBuffer];
  struct stat st;
  int fd = argc == 2 ? open(argv[1], O_RDONLY) : -1;
  if (fd < 0 || fstat(fd, &st) != 0 || read(fd, buffer, kBuffer) < 0) {
    perror("floor");
    return 1;
  }
  close(fd);
  for (off_t left = st.st_size; left > 0;) {
    size_t size = left < kBuffer ? (size_t)left : kBuffer;
    ssize_t n = write(STDOUT_FILENO, buffer, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      perror("floor");
      return 1;
    }
    left -= n;
  }
  return 0;
}
