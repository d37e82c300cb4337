/*
 * Loads a table by the rules of Sections.txt and finds sections in it by nominal depth and mass.
 * LoadSections wraps ReadSections and prints its refusal, while ReadDesignation repeats its two
 * questions until FindSection has set the row.
 */
#include "catalogue/Sections.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "catalogue/Readers.h"
#include "text/Numbers.h"

namespace quelt {

// Same order as the fields of Section: a column index taken from the file picks its name here.
const char* const kColumnNames[kColumns] = {
    "nominaldepth", "mass", "A", "Ix", "Sx", "Zx", "Iy", "J", "Cw", "d", "b", "t", "w", "h"};

std::optional<CatalogueRefusal> ReadSections(SectionTable& sections, const char* path,
                                             const ReadFn& read) {
  std::FILE* fp = std::fopen(path, "r");
  if (fp == nullptr) return MissingFile(path, errno);
  ByteSource in(fp, read);
  // Must come before the numbers are read, as the mark would stand in front of the first one.
  SkipByteOrderMark(in);
  std::optional<CatalogueRefusal> refusal = ReadBundledText(in, sections);
  std::fclose(fp);
  return refusal;
}

bool LoadSections(Console& con, SectionTable& sections, const char* path) {
  std::optional<CatalogueRefusal> refusal = ReadSections(sections, path, ReadFile);
  if (refusal) con.Write(refusal->message);
  return !refusal;
}

// Compares the doubles exactly, so a mass of 22.5 must be entered in full.
bool FindSection(Console& con, const SectionTable& sections, double nominaldepth,
                 double mass, int& row) {
  for (std::size_t r = 0; r < sections.size(); ++r) {
    const Section& s = sections[r];
    if (s.nominaldepth == nominaldepth && s.mass == mass) {
      con.Print("\nSection chosen: W%lfx%lf \n\n", s.nominaldepth, s.mass);
      row = static_cast<int>(r);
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
    con.Print("W%lfx%lf is not in %s. Please enter another section.\n", first, second,
              sections.name.c_str());
  }
}

std::string Designation(const Section& s) {
  return "W" + ShortestNumber(s.nominaldepth) + "x" + ShortestNumber(s.mass);
}

// In W310x97 the x is at 4, so the depth is the 3 bytes from 1 and the mass starts at 5. The
// leading W keeps x at 1 or more, so x - 1 cannot wrap round.
std::optional<DesignationText> SplitDesignation(std::string_view text, bool anycase) {
  std::size_t x = text.find_first_of(anycase ? "xX" : "x");
  bool w = !text.empty() && (text[0] == 'W' || (anycase && text[0] == 'w'));
  if (text.size() < 4 || !w || x == std::string_view::npos) return std::nullopt;
  return DesignationText{text.substr(1, x - 1), text.substr(x + 1)};
}

}  // namespace quelt
