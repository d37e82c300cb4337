// Fuzz target: arbitrary bytes as the catalogue file. LoadSections reads a
// path, so every input is written to a file in a temporary folder first.
// Whatever the file holds, the loader either fills the table silently or
// refuses it with its one message.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "catalogue/Sections.h"
#include "console/MemoryConsole.h"

namespace {

std::string* path = nullptr;  // the catalogue file of this run

// A refusal is "Sections.txt holds only N of the 2842 numbers needed" with
// N from 0 to 2841, and nothing else.
bool IsRefusal(const std::string& output) {
  int count = -1;
  if (std::sscanf(output.c_str(), "Sections.txt holds only %d", &count) != 1) return false;
  return count >= 0 && count < 2842 &&
         output == "Sections.txt holds only " + std::to_string(count) +
                       " of the 2842 numbers needed";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static quelt::TempFolder folder("quelt_fuzz_catalogue_");  // removed at exit
  static std::string file = (folder.path() / "Sections.txt").string();
  path = &file;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  quelt::MemoryConsole con("");
  quelt::SectionTable sections{};
  bool loaded = quelt::LoadSections(con, sections, path->c_str());
  if (loaded ? !con.output().empty() : !IsRefusal(con.output())) std::abort();
  return 0;
}
