// Faults of the terminal's system calls for the end-to-end tests, loaded
// into the program with LD_PRELOAD. QUELT_TERMINAL_FAULT names the one to
// make:
//   tcsetattr  every change of the terminal's mode fails with EIO
//   unchanged  every change "succeeds" and changes nothing, as a tcsetattr
//              that made only some of the changes asked for
//   sigaction  installing a handler fails with EINVAL (asking, ignoring and
//              the default still work)
#include <dlfcn.h>
#include <signal.h>
#include <termios.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool Faulty(const char* name) {
  const char* fault = std::getenv("QUELT_TERMINAL_FAULT");
  return fault != nullptr && std::strcmp(fault, name) == 0;
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int tcsetattr(int fd, int when, const struct termios* mode) {
  static auto real = Real<int (*)(int, int, const struct termios*)>("tcsetattr");
  if (Faulty("unchanged")) return 0;
  if (Faulty("tcsetattr")) {
    errno = EIO;
    return -1;
  }
  return real(fd, when, mode);
}

extern "C" int sigaction(int sig, const struct sigaction* action, struct sigaction* old) {
  static auto real =
      Real<int (*)(int, const struct sigaction*, struct sigaction*)>("sigaction");
  bool handler = action != nullptr && action->sa_handler != SIG_DFL && action->sa_handler != SIG_IGN;
  if (handler && Faulty("sigaction")) {
    errno = EINVAL;
    return -1;
  }
  return real(sig, action, old);
}
