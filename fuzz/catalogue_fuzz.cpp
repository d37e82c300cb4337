// Fuzz target: arbitrary bytes as the catalogue file, read both as
// Sections.txt and as a catalogue named by the user (numbers or CSV). The
// loaders read a path, so every input is written to a file in a temporary
// folder first. Whatever the file holds, each loader either fills the table
// with finite values above 0 (203 rows for Sections.txt, 1 to 10,000 for a
// named file) or refuses it with one line of its own.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Sections.h"
#include "console/MemoryConsole.h"

namespace {

std::string* path = nullptr;  // the catalogue file of this run

const char* const kColumnNames[] = {"nominaldepth", "mass", "A", "Ix", "Sx", "Zx", "Iy",
                                    "J",            "Cw",   "d", "b",  "t",  "w",  "h"};

// One of the loader's two refusals of a file that is there, whole: "holds
// only N of the 2842 numbers needed" with N from 0 to 2841, or "row R: NAME
// must be a number greater than 0" with R from 1 to 203 and a column's name.
bool IsRefusal(const std::string& output) {
  int count = -1;
  if (std::sscanf(output.c_str(), "Sections.txt holds only %d", &count) == 1) {
    return count >= 0 && count < 2842 &&
           output == "Sections.txt holds only " + std::to_string(count) +
                         " of the 2842 numbers needed";
  }
  int row = 0;
  if (std::sscanf(output.c_str(), "Sections.txt row %d", &row) != 1 || row < 1 || row > 203) {
    return false;
  }
  for (const char* name : kColumnNames) {
    if (output == "Sections.txt row " + std::to_string(row) + ": " + name +
                      " must be a number greater than 0") {
      return true;
    }
  }
  return false;
}

// A loaded table holds sizes, masses and stiffnesses only.
bool AllFiniteAndPositive(const quelt::SectionTable& sections) {
  for (const quelt::Section& s : sections) {
    for (double v : {s.nominaldepth, s.mass, s.A, s.Ix, s.Sx, s.Zx, s.Iy, s.J, s.Cw, s.d, s.b,
                     s.t, s.w, s.h}) {
      if (!(std::isfinite(v) && v > 0)) return false;
    }
  }
  return true;
}

// A refusal of the named file: one line that begins with its name and says
// what is wrong in one of the loader's forms.
bool IsNamedRefusal(const quelt::CatalogueRefusal& refusal) {
  const std::string& m = refusal.message;
  if (m != refusal.reason || m.find('\n') != std::string::npos) return false;
  if (m.compare(0, path->size(), *path) != 0) return false;
  const std::string rest = m.substr(path->size());
  for (const char* form : {" row ", " holds no rows", " holds more than 10000 rows",
                           ": the header must be "}) {
    if (rest.compare(0, std::strlen(form), form) == 0) return true;
  }
  return false;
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
  bool silent = con.output().empty();
  if (loaded ? !(silent && sections.size() == 203 && AllFiniteAndPositive(sections))
             : !IsRefusal(con.output())) {
    std::abort();
  }

  quelt::SectionTable named;
  std::optional<quelt::CatalogueRefusal> refusal = quelt::ReadCatalogue(named, {*path, true});
  if (refusal ? !(named.empty() && IsNamedRefusal(*refusal))
              : !(!named.empty() && named.size() <= 10000 && AllFiniteAndPositive(named))) {
    std::abort();
  }
  // Read again, the table comes from the bytes kept of this read: it must be
  // the one parsed.
  quelt::SectionTable again;
  std::optional<quelt::CatalogueRefusal> second = quelt::ReadCatalogue(again, {*path, true});
  if (second.has_value() != refusal.has_value() || again.size() != named.size() ||
      (second && second->message != refusal->message) ||
      (!again.empty() &&
       std::memcmp(again.data(), named.data(), named.size() * sizeof(quelt::Section)) != 0)) {
    std::abort();
  }
  return 0;
}
