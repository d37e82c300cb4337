#include "catalogue/Sections.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace quelt {

namespace {

// The column names in file order, as the refusal of a value names them.
const char* const kColumnNames[kColumns] = {
    "nominaldepth", "mass", "A", "Ix", "Sx", "Zx", "Iy", "J", "Cw", "d", "b", "t", "w", "h"};

// A file saved with a UTF-8 byte-order mark reads as if the mark were not there.
void SkipByteOrderMark(std::FILE* fp) {
  const int mark[3] = {0xEF, 0xBB, 0xBF};
  for (int k = 0; k < 3; ++k) {
    if (std::fgetc(fp) != mark[k]) {
      std::rewind(fp);
      return;
    }
  }
}

// Reads numbers the way "%lf" does until the file ends, a word stops the
// read, or the table is full. Returns the count of numbers stored.
int ReadNumbers(std::FILE* fp, double* sections1D) {
  int i = 0;
  double value = 0;
  while (i < kNumbers && std::fscanf(fp, "%lf", &value) == 1) {
    sections1D[i] = value;
    ++i;
  }
  return i;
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

}  // namespace

bool LoadSections(Console& con, SectionTable& sections, const char* path) {
  std::FILE* fp = std::fopen(path, "r");
  if (fp == nullptr) {
    con.Print("Can't find the Sections file called Sections");
    return false;
  }
  SkipByteOrderMark(fp);
  std::vector<double> sections1D(kNumbers);
  int count = ReadNumbers(fp, sections1D.data());
  std::fclose(fp);
  // A short table would leave cells with no value for the sweep to read.
  if (count < kNumbers) {
    con.Print("Sections.txt holds only %d of the 2842 numbers needed", count);
    return false;
  }
  int bad = FirstUnphysical(sections1D.data());
  if (bad < kNumbers) {
    con.Print("Sections.txt row %d: %s must be a number greater than 0", bad / kColumns + 1,
              kColumnNames[bad % kColumns]);
    return false;
  }
  LayOut(sections1D.data(), sections);
  return true;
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
