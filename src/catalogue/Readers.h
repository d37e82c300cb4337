#pragma once

#include <optional>
#include <string>

#include "catalogue/Sections.h"
#include "io/ByteSource.h"

namespace quelt {

// The catalogue's readers. Each fills `sections` from the bytes of `in` and
// returns nothing, or returns the refusal, naming the file as `name`, and
// leaves `sections` unchanged.

/// Sections.txt: the first 2842 numbers; what follows is never read.
std::optional<CatalogueRefusal> ReadBundledText(ByteSource& in, SectionTable& sections);
/// A named file of numbers: every number to the end, 1 to 10,000 whole rows.
std::optional<CatalogueRefusal> ReadNamedText(ByteSource& in, const std::string& name,
                                              SectionTable& sections);
/// A named CSV file: the header of w-sections.csv, then 1 to 10,000 rows.
std::optional<CatalogueRefusal> ReadCsv(ByteSource& in, const std::string& name,
                                        SectionTable& sections);

/// True when the first line of `in` that is not blank holds a comma, within
/// its first MiB; takes nothing from `in`.
bool StartsAsCsv(ByteSource& in);

/// A refusal whose report line and reason are the same, formatted as printf
/// would.
CatalogueRefusal Refusal(const char* format, ...) QUELT_PRINTF(1, 2);
/// The refusal of a missing Sections.txt: the report keeps its old line;
/// standard error names the file, the folder it was looked for in and the
/// system's reason.
CatalogueRefusal MissingFile(const char* path, int error);
/// The refusal of a file that cannot be read, with the system's reason.
CatalogueRefusal CannotBeRead(const std::string& name, int error);
/// The refusal of a value that is not a finite number greater than 0.
CatalogueRefusal UnphysicalValue(const std::string& name, int row, int column);
/// Every property is a size, a mass or a stiffness: a value of 0 or less,
/// or one that is not a finite number, would pass into every check.
bool IsPhysical(double value);
/// A row from its 14 values in file order.
Section RowOf(const double* v);

}  // namespace quelt
