#include <cstdio>

#include "Menu.h"
#include "console/TerminalConsole.h"

int main() {
  quelt::TerminalConsole con;
  try {
    return quelt::RunMenu(con);
  } catch (const quelt::InputEnded&) {
    std::fflush(stdout);
    std::fputs("quelt: input ended before the design was complete\n", stderr);
    return 1;
  }
}
