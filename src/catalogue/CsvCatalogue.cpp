#include <string>
#include <string_view>

#include "catalogue/Readers.h"
#include "catalogue/TextNumbers.h"

namespace quelt {

namespace {

// The header of w-sections.csv: the designation, then the 14 columns.
constexpr int kFields = kColumns + 1;
const char* FieldName(int field) { return field == 0 ? "designation" : kColumnNames[field - 1]; }

// White space around a field carries no meaning; a CR before the line
// feed ends a CRLF line.
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && IsBlank(static_cast<unsigned char>(text[last - 1]))) --last;
  return std::string_view(text).substr(first, last - first);
}

// One record as RFC 4180 reads it: fields between commas, a quoted field
// with "" for a quote and commas and line ends of its own. The first 15
// fields are kept, each up to one byte more than kLongestToken, enough to
// know it is too long for any value.
struct Record {
  std::string fields[kFields];
  bool broken[kFields] = {};  // text after the closing quote
  int count = 0;              // fields in the record, kept or not
  int unclosed = -1;          // the field whose quote is never closed

  bool Blank() const { return count == 1 && unclosed < 0 && Trimmed(fields[0]).empty(); }
};

void Append(Record& r, int c) {
  if (r.count < kFields && r.fields[r.count].size() <= kLongestToken) {
    r.fields[r.count] += static_cast<char>(c);
  }
}

// Reads the quoted part of a field after its opening quote; returns the
// byte after the closing quote, or EOF when the quote is never closed.
int ReadQuoted(ByteSource& in, Record& r) {
  for (;;) {
    int c = in.Next();
    if (c == EOF) return EOF;
    if (c == '"') {
      c = in.Next();
      if (c != '"') return c;
    }
    Append(r, c);
  }
}

// Reads the next record into `r`; false at the end of the file.
bool ReadRecord(ByteSource& in, Record& r) {
  r = Record{};
  int c = in.Next();
  if (c == EOF) return false;
  for (;; ++r.count) {
    if (c == '"') {
      c = ReadQuoted(in, r);
      if (c == EOF && r.unclosed < 0) {
        r.unclosed = r.count++;
        return true;
      }
      for (; c != ',' && c != '\n' && c != EOF; c = in.Next()) {
        if (!IsBlank(c) && r.count < kFields) r.broken[r.count] = true;
      }
    } else {
      for (; c != ',' && c != '\n' && c != EOF; c = in.Next()) Append(r, c);
    }
    if (c != ',') {
      ++r.count;
      return true;
    }
    c = in.Next();
  }
}

bool IsHeader(const Record& r) {
  if (r.count != kFields || r.unclosed >= 0) return false;
  for (int k = 0; k < kFields; ++k) {
    if (r.broken[k] || Trimmed(r.fields[k]) != FieldName(k)) return false;
  }
  return true;
}

// W310x97 agrees with a nominal depth of 310 and a mass of 97.
bool Agrees(std::string_view designation, double nominaldepth, double mass) {
  if (designation.size() < 4 || designation[0] != 'W') return false;
  std::size_t x = designation.find('x');
  double depth = 0;
  double m = 0;
  return x != std::string_view::npos && ParseCatalogueNumber(designation.substr(1, x - 1), depth) &&
         ParseCatalogueNumber(designation.substr(x + 1), m) && depth == nominaldepth && m == mass;
}

// The values of data row `row` into `values`, or the refusal of the row.
std::optional<CatalogueRefusal> ReadRow(const Record& r, const std::string& name, int row,
                                        double* values) {
  if (r.count > kFields) {
    return Refusal("%s row %d: more fields than the 15 of the header", name.c_str(), row);
  }
  if (r.unclosed >= 0) {
    return Refusal("%s row %d: %s has no closing quote", name.c_str(), row, FieldName(r.unclosed));
  }
  for (int k = 1; k < kFields; ++k) {
    if (k >= r.count) {
      return Refusal("%s row %d: %s is missing", name.c_str(), row, FieldName(k));
    }
    double& value = values[k - 1];
    if (r.broken[k] || !ParseCatalogueNumber(Trimmed(r.fields[k]), value) || !IsPhysical(value)) {
      return UnphysicalValue(name, row, k - 1);
    }
  }
  if (r.broken[0] || !Agrees(Trimmed(r.fields[0]), values[0], values[1])) {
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
    } else if (!IsBlank(c)) {
      blank = false;
    }
  }
  return false;
}

std::optional<CatalogueRefusal> ReadCsv(ByteSource& in, const std::string& name,
                                        SectionTable& sections) {
  Record r;
  bool header = false;
  SectionTable table;
  while (ReadRecord(in, r)) {
    if (in.error() != 0) break;  // the record is cut short
    if (r.Blank()) continue;
    if (!header) {
      if (!IsHeader(r)) return BadHeader(name);
      header = true;
      continue;
    }
    if (table.size() == static_cast<std::size_t>(kMostRows)) {
      return Refusal("%s holds more than 10000 rows", name.c_str());
    }
    double values[kColumns];
    int row = static_cast<int>(table.size()) + 1;
    if (std::optional<CatalogueRefusal> refusal = ReadRow(r, name, row, values)) return refusal;
    table.push_back(RowOf(values));
  }
  if (in.error() != 0) return CannotBeRead(name, in.error());
  if (!header) return BadHeader(name);
  if (table.empty()) return Refusal("%s holds no rows", name.c_str());
  sections = std::move(table);
  return std::nullopt;
}

}  // namespace quelt
