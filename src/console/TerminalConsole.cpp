#include "console/TerminalConsole.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/Files.h"

namespace quelt {

namespace {

// The terminal's mode before the single-key read that is waiting, and the
// mode of that read. The handlers read them, so they change only while the
// handled signals are blocked.
struct termios savedmode;
struct termios keymode;
volatile sig_atomic_t keyread = 0;  // a single-key read is waiting
sigset_t handled;
// Every handler that gives the terminal its mode back is in place (or its
// signal is ignored), so a single-key read cannot leave the terminal without
// line mode.
bool handlersready = false;

const int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Only async-signal-safe calls from here to the end of the handlers.
bool SetMode(const struct termios& mode) {
  return tcsetattr(STDIN_FILENO, TCSANOW, &mode) == 0;
}

bool Handle(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handled;  // the handlers never interrupt each other
  action.sa_flags = SA_RESTART;
  return sigaction(sig, &action, nullptr) == 0;
}

// Restores the terminal and removes the temporary files, then ends the
// program by the same signal: it is raised while blocked and acts as the
// handler returns.
extern "C" void OnEnd(int sig) {
  if (keyread) SetMode(savedmode);
  RemoveTemporaryFiles();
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

// A signal that was ignored when the program started (a background job,
// `trap '' INT`) stays ignored; any other gets `handler`. False when the
// system refuses either step.
bool HandleUnlessIgnored(int sig, void (*handler)(int)) {
  struct sigaction inherited {};
  if (sigaction(sig, nullptr, &inherited) != 0) return false;
  if (inherited.sa_handler == SIG_IGN) return true;
  return Handle(sig, handler);
}

bool HandleSignals() {
  sigemptyset(&handled);
  for (int sig : kEndSignals) sigaddset(&handled, sig);
  sigaddset(&handled, SIGTSTP);
  sigaddset(&handled, SIGCONT);
  bool ready = true;
  for (int sig : kEndSignals) ready = HandleUnlessIgnored(sig, OnEnd) && ready;
  ready = HandleUnlessIgnored(SIGTSTP, OnStop) && ready;
  return HandleUnlessIgnored(SIGCONT, OnContinue) && ready;
}

// tcsetattr succeeds when it made any one of the changes, so the mode is read
// back: the key read needs line mode off.
bool InKeyMode() {
  struct termios now;
  return tcgetattr(STDIN_FILENO, &now) == 0 && (now.c_lflag & ICANON) == 0;
}

// The single-key mode for as long as this lives, and the mode before it
// back afterwards, also when the read throws. When the terminal refuses the
// mode, it keeps (or gets back) the one before, and entered() is false.
class KeyMode {
 public:
  KeyMode(const struct termios& before, const struct termios& key) {
    sigset_t old;
    sigprocmask(SIG_BLOCK, &handled, &old);
    savedmode = before;
    keymode = key;
    entered_ = SetMode(keymode) && InKeyMode();
    if (!entered_) SetMode(savedmode);
    keyread = entered_ ? 1 : 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  ~KeyMode() {
    if (!entered_) return;
    sigset_t old;
    sigprocmask(SIG_BLOCK, &handled, &old);
    SetMode(savedmode);
    keyread = 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

  bool entered() const { return entered_; }

 private:
  bool entered_;
};

// The next byte of a key's escape sequence is on its way: a terminal sends
// the whole sequence at once, far faster than anyone types.
constexpr int kSequenceWaitMs = 50;
bool ByteWaiting() {
  struct pollfd p {STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, kSequenceWaitMs) == 1 && (p.revents & POLLIN) != 0;
}

constexpr int kEscape = 0x1b;

// A descriptor left non-blocking by another program: wait until it is ready.
void WaitFor(int fd, short events) {
  struct pollfd p {fd, events, 0};
  poll(&p, 1, -1);
}

// An arrow or a function key is one key, as a key without a character is on
// Windows: after its ESC come "[" or "O", parameters and one final byte
// ("\x1b[A", "\x1b[15~", "\x1bOP", the Linux console's "\x1b[[A"), and Alt
// with a key sends ESC and that key. Only bytes already on their way belong
// to it; ESC alone is the Escape key.
void SkipSequence(Console& con) {
  if (!ByteWaiting()) return;
  int c = con.ReadByte();
  if (c == 'O') {
    if (ByteWaiting()) con.ReadByte();
    return;
  }
  if (c != '[' || !ByteWaiting()) return;
  c = con.ReadByte();
  if (c == '[') {
    if (ByteWaiting()) con.ReadByte();
    return;
  }
  // Parameter and intermediate bytes run on to the final byte.
  while (c >= 0x20 && c <= 0x3f && ByteWaiting()) c = con.ReadByte();
}

// The key of a line read: its first byte, with the rest of the line and its
// newline taken too, so that they never become the next key.
int ReadLineKey(Console& con) {
  int c = con.ReadByte();
  for (int rest = c; rest != '\n' && rest != EOF;) rest = con.ReadByte();
  return c;
}

}  // namespace

TerminalConsole::TerminalConsole()
    : TerminalConsole(isatty(STDIN_FILENO) == 1, isatty(STDOUT_FILENO) == 1) {}

// A write past the file size limit (`ulimit -f`) fails with "File too large"
// and is reported as any failed write is, instead of ending the program by
// SIGXFSZ with the report cut short and no word why.
TerminalConsole::TerminalConsole(bool stdinterminal, bool stdoutterminal)
    : StreamConsole(!stdinterminal, stdoutterminal ? kTerminalWriteBlock : kWriteBlock),
      stdinterminal_(stdinterminal),
      stdoutterminal_(stdoutterminal) {
  ReportWritesPastTheSizeLimit();
  if (stdinterminal_) handlersready = HandleSignals();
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
// Where the terminal cannot be put out of line mode safely, the key is the
// first byte of a line typed with Enter.
int TerminalConsole::ReadSingleKey(bool echo) {
  Flush();
  struct termios before;
  if (!handlersready || tcgetattr(STDIN_FILENO, &before) != 0) return ReadLineKey(*this);
  struct termios key = before;
  key.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  if (!echo) key.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  key.c_cc[VMIN] = 1;
  key.c_cc[VTIME] = 0;
  int c;
  {
    KeyMode mode(before, key);
    if (!mode.entered()) return ReadLineKey(*this);
    c = ReadByte();
    if (c == kEscape) SkipSequence(*this);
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
