// Fuzz target: a whole menu session with the input bytes as the typed
// answers, on the bundled catalogue. The designs read "Sections.txt" from the
// working directory, so the run moves into a temporary folder holding a copy
// of it (fuzz/run.sh hands libFuzzer absolute paths for that reason).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Menu.h"
#include "TempFolder.h"
#include "console/MemoryConsole.h"

namespace {

// Reads like MemoryConsole but drops the report instead of keeping it: a
// long session prints megabytes, and only the reading and the calculations
// are under test here. The formatting of every line still runs.
class DiscardingConsole : public quelt::MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  void Write(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static quelt::TempFolder folder("quelt_fuzz_menu_");  // removed at exit
  std::filesystem::copy_file(QUELT_CATALOGUE, folder.path() / "Sections.txt");
  std::filesystem::current_path(folder.path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DiscardingConsole con(std::string(reinterpret_cast<const char*>(data), size));
  try {
    if (quelt::RunMenu(con) != 0) std::abort();
  } catch (const quelt::InputEnded&) {
    // The input ended inside a design: the program's status 1.
  }
  return 0;
}
