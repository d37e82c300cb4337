#include "console/TerminalConsole.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quelt {

namespace {

// The terminal's mode before the single-key read that is waiting, and the
// mode of that read. The handlers read them, so they change only while the
// handled signals are blocked.
struct termios savedmode;
struct termios keymode;
volatile sig_atomic_t keyread = 0;  // a single-key read is waiting
sigset_t handled;

const int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Only async-signal-safe calls from here to the end of the handlers.
void SetMode(const struct termios& mode) { tcsetattr(STDIN_FILENO, TCSANOW, &mode); }

void Handle(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handled;  // the handlers never interrupt each other
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

// Restores the terminal, then ends the program by the same signal: it is
// raised while blocked and acts as the handler returns.
extern "C" void OnEnd(int sig) {
  if (keyread) SetMode(savedmode);
  signal(sig, SIG_DFL);
  raise(sig);
}

// Restores the terminal and stops. When the program goes on, a key read that
// still waits gets its mode back. (A stop that the system refuses, in a
// process group that no shell controls, changes nothing.)
extern "C" void OnStop(int) {
  int error = errno;
  if (keyread) SetMode(savedmode);
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the program stops here
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  Handle(SIGTSTP, OnStop);
  if (keyread) SetMode(keymode);
  errno = error;
}

// Also after a stop that OnStop does not see (SIGSTOP).
extern "C" void OnContinue(int) {
  int error = errno;
  if (keyread) SetMode(keymode);
  errno = error;
}

// The single-key mode for as long as this lives, and the mode before it
// back afterwards, also when the read throws.
class KeyMode {
 public:
  KeyMode(const struct termios& before, const struct termios& key) {
    sigset_t old;
    sigprocmask(SIG_BLOCK, &handled, &old);
    savedmode = before;
    keymode = key;
    keyread = 1;
    SetMode(keymode);
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  ~KeyMode() {
    sigset_t old;
    sigprocmask(SIG_BLOCK, &handled, &old);
    SetMode(savedmode);
    keyread = 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;
};

// A descriptor left non-blocking by another program: wait until it is ready.
void WaitFor(int fd, short events) {
  struct pollfd p {fd, events, 0};
  poll(&p, 1, -1);
}

}  // namespace

TerminalConsole::TerminalConsole()
    : TerminalConsole(isatty(STDIN_FILENO) == 1, isatty(STDOUT_FILENO) == 1) {}

TerminalConsole::TerminalConsole(bool stdinterminal, bool stdoutterminal)
    : StreamConsole(!stdinterminal, stdoutterminal ? kTerminalWriteBlock : kWriteBlock),
      stdinterminal_(stdinterminal),
      stdoutterminal_(stdoutterminal) {
  if (!stdinterminal_) return;
  sigemptyset(&handled);
  for (int sig : kEndSignals) sigaddset(&handled, sig);
  sigaddset(&handled, SIGTSTP);
  sigaddset(&handled, SIGCONT);
  for (int sig : kEndSignals) Handle(sig, OnEnd);
  Handle(SIGTSTP, OnStop);
  Handle(SIGCONT, OnContinue);
}

void TerminalConsole::WriteOut(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n >= 0) {
      text.remove_prefix(static_cast<std::size_t>(n));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      WaitFor(STDOUT_FILENO, POLLOUT);
    } else if (errno != EINTR) {
      throw OutputFailed(std::strerror(errno));
    }
  }
}

std::size_t TerminalConsole::ReadIn(char* data, std::size_t size) {
  for (;;) {
    ssize_t n = read(STDIN_FILENO, data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      WaitFor(STDIN_FILENO, POLLIN);
    } else if (errno != EINTR) {
      throw InputFailed(std::strerror(errno));
    }
  }
}

// One key, acted on without Enter: line mode is off for this read only.
int TerminalConsole::ReadSingleKey(bool echo) {
  Flush();
  struct termios before;
  if (tcgetattr(STDIN_FILENO, &before) != 0) return ReadByte();
  struct termios key = before;
  key.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  if (!echo) key.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  key.c_cc[VMIN] = 1;
  key.c_cc[VTIME] = 0;
  int c;
  {
    KeyMode mode(before, key);
    c = ReadByte();
  }
  // Without line mode the end-of-input key (Ctrl-D) arrives as a byte; it
  // still ends the input.
  cc_t eof = before.c_cc[VEOF];
  if (eof != _POSIX_VDISABLE && c == eof) return EOF;
  return c;
}

void TerminalConsole::ClearScreen() {
  if (stdoutterminal_) Write("\x1b[H\x1b[2J");
}

}  // namespace quelt
