#pragma once

#include <optional>
#include <string>

#include "catalogue/Sections.h"
#include "io/ByteSource.h"

namespace quelt {

/// Where the designs read their section table: a file named by the user,
/// or Sections.txt, looked for as the program has always looked for it.
struct CatalogueSource {
  std::string path = "Sections.txt";
  bool named = false;  // true: `path` as given, in either format, 1 to 10,000 rows
};

/// The file a design reads: a named one as given; else Sections.txt in the
/// working directory, or where there is none, the one installed with the
/// program; else Sections.txt, which is then missing.
std::string CataloguePath(const CatalogueSource& source);

/// Fills `sections` from the catalogue of `source`, read through `read`, and
/// returns nothing; prints nothing. Sections.txt found by CataloguePath has
/// the rules of ReadSections. A named file is CSV when its first line that is
/// not blank holds a comma, else numbers; either must give 1 to 10,000 whole
/// rows of finite values greater than 0. Returns the refusal, naming the file
/// and where it applies the row and the column, and leaves `sections`
/// unchanged. The table takes the name its messages give it: the named file
/// as given, else Sections.txt. A file that gives the bytes of the last table loaded, by the
/// same rules, is not parsed again; any thread may call it.
std::optional<CatalogueRefusal> ReadCatalogue(SectionTable& sections, const CatalogueSource& source,
                                              const ReadFn& read = ReadFile);

}  // namespace quelt
