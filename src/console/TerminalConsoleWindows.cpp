// The terminal console on Windows: the same behaviour as on a POSIX terminal,
// through the console functions. Every call into the system is in one of the
// small helpers at the top; the class below only decides when to use them.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/TerminalConsole.h"

namespace quelt {

namespace {

// A console, not a file, a pipe or NUL (for which _isatty is also true).
bool IsConsole(DWORD stdhandle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stdhandle), &mode) != 0;
}

// Standard output stays in text mode, so every LF goes out as CRLF and a
// redirected report is a Windows text file. Piped answers are read in binary
// mode: a Ctrl+Z byte is an ordinary byte there, as it is on Linux, and a CR
// before LF is white space to the answer reader.
void SetModes(bool stdinconsole) {
  _setmode(_fileno(stdout), _O_TEXT);
  if (!stdinconsole) _setmode(_fileno(stdin), _O_BINARY);
}

// The reason of a failed write. The C runtime gives EINVAL for a pipe whose
// reader has gone; the system's own code says what happened.
const char* WriteFailure() {
  unsigned long code = _doserrno;
  bool pipegone =
      code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED;
  if (errno == EINVAL && pipegone) return std::strerror(EPIPE);
  return std::strerror(errno);
}

// All of `size` bytes to standard output (the C runtime writes each LF as
// CRLF), or OutputFailed with the system's reason. There is no SIGPIPE here:
// a reader that goes away is a failed write like any other.
void WriteStdout(const char* data, std::size_t size) {
  while (size > 0) {
    unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
    int n = _write(_fileno(stdout), data, chunk);
    if (n < 0) throw OutputFailed(WriteFailure());
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Up to `size` bytes of standard input: the count, 0 at the end, or
// InputFailed with the system's reason. On a console the line is cooked:
// echoed, edited, and ended by Ctrl+Z.
std::size_t ReadStdin(char* data, std::size_t size) {
  unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
  int n = _read(_fileno(stdin), data, chunk);
  if (n < 0) throw InputFailed(std::strerror(errno));
  return static_cast<std::size_t>(n);
}

// What a key that gives no character (an arrow, a function key) reads as:
// the prefix the C runtime's _getch gives such a key, but one key, not two.
constexpr int kExtendedKey = 0xE0;

// Shift, Ctrl and the like pressed alone are no key.
bool IsModifier(WORD key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL ||
         key == VK_NUMLOCK || key == VK_SCROLL || key == VK_LWIN || key == VK_RWIN;
}

// One key press from the console input, without Enter and without echo. The
// console mode is never changed, so Ctrl+C still ends the program the usual
// way and nothing is left to restore.
int ReadConsoleKey() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  for (;;) {
    INPUT_RECORD event;
    DWORD count = 0;
    if (!ReadConsoleInputA(in, &event, 1, &count)) return EOF;
    if (count != 1 || event.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = event.Event.KeyEvent;
    if (!key.bKeyDown || IsModifier(key.wVirtualKeyCode)) continue;
    if (key.uChar.AsciiChar != 0) return static_cast<unsigned char>(key.uChar.AsciiChar);
    return kExtendedKey;
  }
}

// Shows a key where the console shows what is typed, as a terminal's echo
// does: on the console, whether or not standard output is redirected. Enter
// shows as a line break; a key without a character shows nothing.
void EchoKey(int c) {
  if (c == '\r') {
    _putch('\r');
    _putch('\n');
  } else if (c != kExtendedKey && c != EOF) {
    _putch(c);
  }
}

void ClearConsole() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(out, &info)) return;
  DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  COORD home = {0, 0};
  DWORD done = 0;
  FillConsoleOutputCharacterA(out, ' ', cells, home, &done);
  FillConsoleOutputAttribute(out, info.wAttributes, cells, home, &done);
  SetConsoleCursorPosition(out, home);
}

}  // namespace

TerminalConsole::TerminalConsole()
    : TerminalConsole(IsConsole(STD_INPUT_HANDLE), IsConsole(STD_OUTPUT_HANDLE)) {}

TerminalConsole::TerminalConsole(bool stdinterminal, bool stdoutterminal)
    : StreamConsole(!stdinterminal, stdoutterminal ? kTerminalWriteBlock : kWriteBlock),
      stdinterminal_(stdinterminal),
      stdoutterminal_(stdoutterminal) {
  SetModes(stdinterminal_);
}

void TerminalConsole::WriteOut(std::string_view text) { WriteStdout(text.data(), text.size()); }

std::size_t TerminalConsole::ReadIn(char* data, std::size_t size) {
  return ReadStdin(data, size);
}

int TerminalConsole::ReadSingleKey(bool echo) {
  Flush();
  int c = ReadConsoleKey();
  if (echo) EchoKey(c);
  return c;
}

void TerminalConsole::ClearScreen() {
  if (!stdoutterminal_) return;
  Flush();
  ClearConsole();
}

}  // namespace quelt
