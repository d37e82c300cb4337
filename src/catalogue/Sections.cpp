#include "catalogue/Sections.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/TextNumbers.h"

namespace quelt {

namespace {

// The column names in file order, as the refusal of a value names them.
const char* const kColumnNames[kColumns] = {
    "nominaldepth", "mass", "A", "Ix", "Sx", "Zx", "Iy", "J", "Cw", "d", "b", "t", "w", "h"};

// A file saved with a UTF-8 byte-order mark reads as if the mark were not there.
void SkipByteOrderMark(ByteSource& in) {
  if (in.Peek(0) == 0xEF && in.Peek(1) == 0xBB && in.Peek(2) == 0xBF) {
    for (int k = 0; k < 3; ++k) in.Next();
  }
}

// Every property is a size, a mass or a stiffness: a value of 0 or less, or
// one that is not a finite number, would pass into every check. Returns the
// position of the first such value in file order, or kNumbers.
int FirstUnphysical(const double* sections1D) {
  for (int i = 0; i < kNumbers; ++i) {
    if (!(std::isfinite(sections1D[i]) && sections1D[i] > 0)) return i;
  }
  return kNumbers;
}

void LayOut(const double* sections1D, SectionTable& sections) {
  for (int r = 0; r < kRows; ++r) {
    const double* v = sections1D + kColumns * r;
    sections[r] = Section{v[0], v[1], v[2],  v[3],  v[4],  v[5],  v[6],
                          v[7], v[8], v[9], v[10], v[11], v[12], v[13]};
  }
}

// The refusal of a file that is there, formatted as printf would: the
// report and standard error say the same.
CatalogueRefusal Refusal(const char* format, ...) QUELT_PRINTF(1, 2);
CatalogueRefusal Refusal(const char* format, ...) {
  char line[256];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return {line, line};
}

// The missing file: the report keeps its old line; standard error names the
// folder it was looked for in and the system's reason.
CatalogueRefusal MissingFile(const char* path, int error) {
  std::error_code ignored;
  std::string folder = std::filesystem::current_path(ignored).string();
  return {"Can't find the Sections file called Sections",
          std::string(path) + " in " + folder + ": " + std::strerror(error)};
}

}  // namespace

std::optional<CatalogueRefusal> ReadSections(SectionTable& sections, const char* path,
                                             const ReadFn& read) {
  std::FILE* fp = std::fopen(path, "r");
  if (fp == nullptr) return MissingFile(path, errno);
  ByteSource in(fp, read);
  SkipByteOrderMark(in);
  std::vector<double> sections1D;
  sections1D.reserve(kNumbers);
  NumbersEnd end = ReadNumbers(in, sections1D, kNumbers);
  std::fclose(fp);
  // A table cut short by a failed read, or with a number cut short, is never
  // used: the system's reason is the refusal.
  if (end == NumbersEnd::Failed) {
    return Refusal("Sections.txt cannot be read: %s", std::strerror(in.error()));
  }
  int count = static_cast<int>(sections1D.size());
  // A short table would leave cells with no value for the sweep to read.
  if (count < kNumbers) {
    return Refusal("Sections.txt holds only %d of the 2842 numbers needed", count);
  }
  int bad = FirstUnphysical(sections1D.data());
  if (bad < kNumbers) {
    return Refusal("Sections.txt row %d: %s must be a number greater than 0", bad / kColumns + 1,
                   kColumnNames[bad % kColumns]);
  }
  LayOut(sections1D.data(), sections);
  return std::nullopt;
}

bool LoadSections(Console& con, SectionTable& sections, const char* path) {
  std::optional<CatalogueRefusal> refusal = ReadSections(sections, path, ReadFile);
  if (refusal) con.Write(refusal->message);
  return !refusal;
}

bool FindSection(Console& con, const SectionTable& sections, double nominaldepth,
                 double mass, int& row) {
  for (int r = 0; r < kRows; ++r) {
    const Section& s = sections[r];
    if (s.nominaldepth == nominaldepth && s.mass == mass) {
      con.Print("\nSection chosen: W%lfx%lf \n\n", s.nominaldepth, s.mass);
      row = r;
      return true;
    }
  }
  return false;
}

void ReadDesignation(Console& con, const SectionTable& sections, int& row) {
  for (;;) {
    double first = ReadNumber(con, "?1:");
    double second = ReadNumber(con, "?2:");
    if (FindSection(con, sections, first, second, row)) return;
    // A slip must not leave the refinement with a member the user never named.
    con.Print("W%lfx%lf is not in Sections.txt. Please enter another section.\n", first, second);
  }
}

}  // namespace quelt
