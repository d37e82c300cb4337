#include <cstdio>

#include "Menu.h"
#include "console/TerminalConsole.h"

namespace {

// The menu, then the rest of the report. Input that ends inside a design is
// status 1, and piped answers to a design without its catalogue status 3,
// each after the report written so far.
int Run(quelt::TerminalConsole& con) {
  try {
    int status = quelt::RunMenu(con);
    con.Flush();
    return status;
  } catch (const quelt::InputEnded& e) {
    con.Flush();
    std::fprintf(stderr, "quelt: %s\n", e.what());
    return 1;
  } catch (const quelt::CatalogueRefused& e) {
    con.Flush();
    std::fprintf(stderr, "quelt: %s\n", e.what());
    return 3;
  }
}

}  // namespace

// A report that cannot be written or answers that cannot be read are
// status 2.
int main() {
  quelt::TerminalConsole con;
  try {
    return Run(con);
  } catch (const quelt::ConsoleFailed& e) {
    std::fprintf(stderr, "quelt: %s\n", e.what());
    return 2;
  }
}
