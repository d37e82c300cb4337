// What the terminal console does with a key on every platform; the key read
// itself is the platform's (TerminalConsole.cpp, TerminalConsoleWindows.cpp).
#include "console/TerminalConsole.h"

namespace quelt {

// The menu key: one key without Enter, echoed, on a terminal; otherwise the
// piped behaviour.
int TerminalConsole::ReadKey() {
  if (!stdinterminal_) return Console::ReadKey();
  return ReadSingleKey(true);
}

// The pause: the prompt, one key without echo, then a newline; piped input
// has no key to wait for.
void TerminalConsole::Pause() {
  if (!stdinterminal_) {
    Console::Pause();
    return;
  }
  Write("Press any key to continue . . . ");
  ReadSingleKey(false);
  Write("\n");
}

}  // namespace quelt
