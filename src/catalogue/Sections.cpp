#include "catalogue/Sections.h"

#include <cstdio>
#include <vector>

namespace quelt {

namespace {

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
  std::vector<double> sections1D(kNumbers);
  int count = ReadNumbers(fp, sections1D.data());
  std::fclose(fp);
  // A short table would leave cells with no value for the sweep to read.
  if (count < kNumbers) {
    con.Print("Sections.txt holds only %d of the 2842 numbers needed", count);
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

bool ReadDesignation(Console& con, const SectionTable& sections, int& row) {
  double first = ReadNumber(con, "?1:");
  double second = ReadNumber(con, "?2:");
  return FindSection(con, sections, first, second, row);
}

}  // namespace quelt
