#include "console/TerminalConsole.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace quelt {

namespace {

// The mode the terminal had before a single-key read; restored right after
// the read and from the signal handler if the program is stopped during it.
struct termios savedmode;
volatile std::sig_atomic_t modechanged = 0;

void RestoreMode() {
  if (modechanged) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedmode);
    modechanged = 0;
  }
}

extern "C" void OnTerminate(int sig) {
  RestoreMode();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

TerminalConsole::TerminalConsole()
    : stdinterminal_(isatty(STDIN_FILENO) == 1),
      stdoutterminal_(isatty(STDOUT_FILENO) == 1) {
  if (stdinterminal_) {
    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGHUP, OnTerminate);
  }
}

TerminalConsole::~TerminalConsole() {
  RestoreMode();
  std::fflush(stdout);
}

void TerminalConsole::Write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

int TerminalConsole::ReadByte() {
  std::fflush(stdout);
  unsigned char c = 0;
  for (;;) {
    ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return EOF;
  }
}

// One key, acted on without Enter: line mode is off for this read only.
int TerminalConsole::ReadSingleKey(bool echo) {
  std::fflush(stdout);
  struct termios mode;
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return ReadByte();
  savedmode = mode;
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  if (!echo) mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  modechanged = 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  int c = ReadByte();
  RestoreMode();
  return c;
}

int TerminalConsole::ReadKey() {
  if (!stdinterminal_) return Console::ReadKey();
  return ReadSingleKey(true);
}

void TerminalConsole::Pause() {
  if (!stdinterminal_) {
    Console::Pause();
    return;
  }
  Write("Press any key to continue . . . ");
  ReadSingleKey(false);
  Write("\n");
}

void TerminalConsole::ClearScreen() {
  if (stdoutterminal_) Write("\x1b[H\x1b[2J");
}

}  // namespace quelt
