#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "io/ByteSource.h"

namespace quelt {

// The bundled table's shape: 203 rows of 14 columns, read as 2842 numbers.
constexpr int kRows = 203;
constexpr int kColumns = 14;
constexpr int kNumbers = kRows * kColumns;
/// The most rows a catalogue named by the user may hold.
constexpr int kMostRows = 10000;

struct Section {  // one catalogue row: columns in file order, in file units
  double nominaldepth, mass, A, Ix, Sx, Zx, Iy, J, Cw, d, b, t, w, h;
};
/// The rows of a catalogue, a row index identifying a section, and the name
/// the messages give the catalogue: the file named by the user, or
/// Sections.txt.
struct SectionTable : std::vector<Section> {
  using std::vector<Section>::vector;
  std::string name = "Sections.txt";
};

/// The column names in file order, as the refusals name them.
extern const char* const kColumnNames[kColumns];

/// Why a catalogue was not loaded: the report's line (no newline), and the
/// words for standard error when the program cannot go on without it, which
/// name the file, and for a missing file its folder and the system's reason.
struct CatalogueRefusal {
  std::string message;
  std::string reason;
};

/// Fills `sections` from the catalogue file at `path`, read through `read`,
/// by the rules of Sections.txt, and returns nothing; prints nothing.
/// Returns the refusal when the file is missing or cannot be read, holds
/// fewer than 2842 numbers, or holds a value that is not a finite number
/// greater than 0; `sections` is then unchanged.
std::optional<CatalogueRefusal> ReadSections(SectionTable& sections,
                                             const char* path = "Sections.txt",
                                             const ReadFn& read = ReadFile);

/// ReadSections, with the refusal's message printed: returns true when the
/// table was loaded.
bool LoadSections(Console& con, SectionTable& sections,
                  const char* path = "Sections.txt");

/// Finds the first row with this designation: prints "Section chosen", sets
/// `row` and returns true. On no match prints nothing and leaves `row`.
bool FindSection(Console& con, const SectionTable& sections, double nominaldepth,
                 double mass, int& row);

/// Asks a designation at "?1:" and "?2:" until FindSection finds it in
/// `sections`; says so for each one that is not there.
void ReadDesignation(Console& con, const SectionTable& sections, int& row);

/// The designation of `s` written short: W310x97, W150x22.5.
std::string Designation(const Section& s);

/// The two numbers of a designation such as W310x97, as written: what
/// stands between the W and the first x, and what follows it.
struct DesignationText {
  std::string_view depth, mass;
};
/// `text` as a designation: a W, then an x after at least one more byte, in
/// at least 4 bytes; with `anycase` also a w or an X. Nothing for any other
/// text; the numbers are the reader's to read.
std::optional<DesignationText> SplitDesignation(std::string_view text, bool anycase);

}  // namespace quelt
