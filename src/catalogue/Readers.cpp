/*
 * Builds the refusals that the catalogue's readers share, and holds their common test of a value
 * and their layout of a row.
 */
#include "catalogue/Readers.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace quelt {

CatalogueRefusal Refusal(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs a copy made before it.
  std::va_list again;
  va_copy(again, args);
  int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string line(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  // The measured size leaves out the terminating null, hence the extra 1; a failed measurement
  // gives an empty line.
  std::vsnprintf(&line[0], line.size() + 1, format, again);
  va_end(again);
  return {line, line};
}

CatalogueRefusal CannotBeRead(const std::string& name, int error) {
  return Refusal("%s cannot be read: %s", name.c_str(), std::strerror(error));
}

// The row counts from 1 but the column from 0, as an index into kColumnNames.
CatalogueRefusal UnphysicalValue(const std::string& name, int row, int column) {
  return Refusal("%s row %d: %s must be a number greater than 0", name.c_str(), row,
                 kColumnNames[column]);
}

bool IsPhysical(double value) { return std::isfinite(value) && value > 0; }

// Filled by position, so the order of Section's fields must stay that of the file.
Section RowOf(const double* v) {
  return Section{v[0], v[1], v[2], v[3],  v[4],  v[5],  v[6],
                 v[7], v[8], v[9], v[10], v[11], v[12], v[13]};
}

CatalogueRefusal MissingFile(const char* path, int error) {
  std::string where = path;
  if (!std::filesystem::path(path).is_absolute()) {
    std::error_code ignored;
    where += " in " + std::filesystem::current_path(ignored).string();
  }
  return {"Can't find the Sections file called Sections", where + ": " + std::strerror(error)};
}

}  // namespace quelt
