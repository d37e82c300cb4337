#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Readers.h"
#include "catalogue/TextNumbers.h"
#include "csv/Csv.h"
#include "text/Trim.h"

namespace quelt {

namespace {

// The header of w-sections.csv: the designation, then the 14 columns.
constexpr int kFields = kColumns + 1;
const char* FieldName(int field) { return field == 0 ? "designation" : kColumnNames[field - 1]; }

// White space around a field carries no meaning; a CR before the line
// feed ends a CRLF line.
constexpr ByteSet kBlanks(" \t\r\v\f");

// The catalogue's CSV: a quote opens a field only as its first byte, and
// the white space that stays in a field is trimmed from its value. Of each
// field no more is kept than one byte past kLongestToken, enough to know it
// is too long for any value, and of each record the 15 fields of the header.
constexpr CsvDialect kCatalogueCsv{false, false, kBlanks, false, kLongestToken + 1, kFields};

bool Blank(const CsvReader& reader, const std::vector<std::string>& fields) {
  return reader.count() == 1 && Trimmed(fields[0], kBlanks).empty();
}

bool IsHeader(const CsvReader& reader, const std::vector<std::string>& fields) {
  if (reader.count() != kFields) return false;
  for (int k = 0; k < kFields; ++k) {
    if (reader.Misquoted(k) || Trimmed(fields[k], kBlanks) != FieldName(k)) return false;
  }
  return true;
}

// W310x97 agrees with a nominal depth of 310 and a mass of 97.
bool Agrees(std::string_view designation, double nominaldepth, double mass) {
  std::optional<DesignationText> text = SplitDesignation(designation, false);
  double depth = 0;
  double m = 0;
  return text && ParseCatalogueNumber(text->depth, depth) && ParseCatalogueNumber(text->mass, m) &&
         depth == nominaldepth && m == mass;
}

// The values of data row `row` into `values`, or the refusal of the row.
// A field with its quotes out of place holds no value.
std::optional<CatalogueRefusal> ReadRow(const CsvReader& reader,
                                        const std::vector<std::string>& fields,
                                        const std::string& name, int row, double* values) {
  if (reader.count() > kFields) {
    return Refusal("%s row %d: more fields than the 15 of the header", name.c_str(), row);
  }
  if (reader.unclosed()) {
    return Refusal("%s row %d: %s has no closing quote", name.c_str(), row,
                   FieldName(static_cast<int>(reader.count()) - 1));
  }
  for (int k = 1; k < kFields; ++k) {
    if (k >= static_cast<int>(reader.count())) {
      return Refusal("%s row %d: %s is missing", name.c_str(), row, FieldName(k));
    }
    double& value = values[k - 1];
    if (reader.Misquoted(k) || !ParseCatalogueNumber(Trimmed(fields[k], kBlanks), value) ||
        !IsPhysical(value)) {
      return UnphysicalValue(name, row, k - 1);
    }
  }
  if (reader.Misquoted(0) || !Agrees(Trimmed(fields[0], kBlanks), values[0], values[1])) {
    return Refusal("%s row %d: designation does not agree with nominaldepth and mass", name.c_str(),
                   row);
  }
  return std::nullopt;
}

CatalogueRefusal BadHeader(const std::string& name) {
  return Refusal(
      "%s: the header must be designation,nominaldepth,mass,A,Ix,Sx,Zx,Iy,J,Cw,d,b,t,w,h",
      name.c_str());
}

}  // namespace

bool StartsAsCsv(ByteSource& in) {
  constexpr std::size_t kLookAhead = 1 << 20;
  bool blank = true;  // the line so far
  for (std::size_t k = 0; k < kLookAhead; ++k) {
    int c = in.Peek(k);
    if (c == EOF) return false;
    if (c == ',') return true;
    if (c == '\n') {
      if (!blank) return false;
    } else if (!kBlanks.Has(c)) {
      blank = false;
    }
  }
  return false;
}

std::optional<CatalogueRefusal> ReadCsv(ByteSource& in, const std::string& name,
                                        SectionTable& sections) {
  CsvReader reader(in, kCatalogueCsv);
  std::vector<std::string> fields;
  bool header = false;
  SectionTable table;
  // A record whose quote never closes is refused as a row; one cut short by
  // a failed read is no record of the file.
  for (bool more = true; more;) {
    more = reader.Next(fields);
    if (!more && !reader.unclosed()) break;
    if (more && Blank(reader, fields)) continue;
    if (!header) {
      if (!more || !IsHeader(reader, fields)) return BadHeader(name);
      header = true;
      continue;
    }
    if (table.size() == static_cast<std::size_t>(kMostRows)) {
      return Refusal("%s holds more than 10000 rows", name.c_str());
    }
    double values[kColumns];
    int row = static_cast<int>(table.size()) + 1;
    if (std::optional<CatalogueRefusal> refusal = ReadRow(reader, fields, name, row, values)) {
      return refusal;
    }
    table.push_back(RowOf(values));
  }
  if (reader.error() != 0) return CannotBeRead(name, reader.error());
  if (!header) return BadHeader(name);
  if (table.empty()) return Refusal("%s holds no rows", name.c_str());
  sections = std::move(table);
  return std::nullopt;
}

}  // namespace quelt
