#include "catalogue/Sections.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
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
int ScanNumbers(std::FILE* fp, double* sections1D) {
  int i = 0;
  double value = 0;
  while (i < kNumbers && std::fscanf(fp, "%lf", &value) == 1) {
    sections1D[i] = value;
    ++i;
  }
  return i;
}

// White space as "%lf" skips it.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// ScanNumbers' count and values for a file whose numbers up to the table's
// end are all plain decimals (a sign, digits, at most one point: the form of
// every number of the bundled catalogue, which from_chars reads to the same
// double as "%lf"), or -1 for any other file.
int ReadPlainDecimals(const std::string& text, double* sections1D) {
  const char* p = text.data();
  const char* end = p + text.size();
  int i = 0;
  for (; i < kNumbers; ++i) {
    while (p != end && IsBlank(*p)) ++p;
    if (p == end) break;
    const char* token = *p == '+' ? p + 1 : p;  // from_chars takes no plus sign
    if (*p == '+' || *p == '-') ++p;
    bool digit = false;
    bool point = false;
    for (; p != end && !IsBlank(*p); ++p) {
      if (*p >= '0' && *p <= '9') {
        digit = true;
      } else if (*p == '.' && !point) {
        point = true;
      } else {
        return -1;
      }
    }
    if (!digit) return -1;
    // Out of range (too many digits for a double) is left to ScanNumbers.
    std::from_chars_result read = std::from_chars(token, p, sections1D[i]);
    if (read.ec != std::errc() || read.ptr != p) return -1;
  }
  return i;
}

// ScanNumbers' result, many times faster for the usual file: fscanf would
// take most of the time of a design.
int ReadNumbers(std::FILE* fp, double* sections1D) {
  long start = std::ftell(fp);
  if (start < 0) return ScanNumbers(fp, sections1D);  // a file that cannot be read twice
  std::string text;
  char block[8192];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, fp)) > 0;) text.append(block, n);
  int count = ReadPlainDecimals(text, sections1D);
  if (count >= 0) return count;
  std::fseek(fp, start, SEEK_SET);
  return ScanNumbers(fp, sections1D);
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

std::optional<CatalogueRefusal> ReadSections(SectionTable& sections, const char* path) {
  std::FILE* fp = std::fopen(path, "r");
  if (fp == nullptr) return MissingFile(path, errno);
  SkipByteOrderMark(fp);
  std::vector<double> sections1D(kNumbers);
  int count = ReadNumbers(fp, sections1D.data());
  std::fclose(fp);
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
  std::optional<CatalogueRefusal> refusal = ReadSections(sections, path);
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
