#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/Readers.h"
#include "catalogue/TextNumbers.h"

namespace quelt {

namespace {

// The position of the first value in file order that is not physical, or
// the count of values.
std::size_t FirstUnphysical(const std::vector<double>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!IsPhysical(values[i])) return i;
  }
  return values.size();
}

// Whole rows of values in file order, into the table at once.
void LayOut(const std::vector<double>& values, SectionTable& sections) {
  SectionTable table;
  table.reserve(values.size() / kColumns);
  for (std::size_t i = 0; i + kColumns <= values.size(); i += kColumns) {
    table.push_back(RowOf(values.data() + i));
  }
  sections = std::move(table);
}

}  // namespace

CatalogueRefusal Refusal(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string line(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  std::vsnprintf(&line[0], line.size() + 1, format, again);
  va_end(again);
  return {line, line};
}

CatalogueRefusal CannotBeRead(const std::string& name, int error) {
  return Refusal("%s cannot be read: %s", name.c_str(), std::strerror(error));
}

CatalogueRefusal UnphysicalValue(const std::string& name, int row, int column) {
  return Refusal("%s row %d: %s must be a number greater than 0", name.c_str(), row,
                 kColumnNames[column]);
}

bool IsPhysical(double value) { return std::isfinite(value) && value > 0; }

Section RowOf(const double* v) {
  return Section{v[0], v[1], v[2], v[3],  v[4],  v[5],  v[6],
                 v[7], v[8], v[9], v[10], v[11], v[12], v[13]};
}

void SkipByteOrderMark(ByteSource& in) {
  if (in.Peek(0) == 0xEF && in.Peek(1) == 0xBB && in.Peek(2) == 0xBF) {
    for (int k = 0; k < 3; ++k) in.Next();
  }
}

std::optional<CatalogueRefusal> ReadBundledText(ByteSource& in, SectionTable& sections) {
  std::vector<double> values;
  values.reserve(kNumbers);
  // A table cut short by a failed read, or with a number cut short, is never
  // used: the system's reason is the refusal.
  if (ReadNumbers(in, values, kNumbers) == NumbersEnd::Failed) {
    return CannotBeRead("Sections.txt", in.error());
  }
  // A short table would leave cells with no value for the sweep to read.
  if (values.size() < kNumbers) {
    return Refusal("Sections.txt holds only %d of the 2842 numbers needed",
                   static_cast<int>(values.size()));
  }
  std::size_t bad = FirstUnphysical(values);
  if (bad < values.size()) {
    return UnphysicalValue("Sections.txt", static_cast<int>(bad / kColumns) + 1,
                           static_cast<int>(bad % kColumns));
  }
  LayOut(values, sections);
  return std::nullopt;
}

std::optional<CatalogueRefusal> ReadNamedText(ByteSource& in, const std::string& name,
                                              SectionTable& sections) {
  const std::size_t most = static_cast<std::size_t>(kMostRows) * kColumns;
  std::vector<double> values;
  NumbersEnd end = ReadNumbers(in, values, most + 1);
  if (end == NumbersEnd::Failed) return CannotBeRead(name, in.error());
  // A word stands where a value should: it is refused as that value, after
  // any value before it.
  std::size_t bad = FirstUnphysical(values);
  if (bad < values.size() || end == NumbersEnd::Word) {
    return UnphysicalValue(name, static_cast<int>(bad / kColumns) + 1,
                           static_cast<int>(bad % kColumns));
  }
  if (values.size() > most) return Refusal("%s holds more than 10000 rows", name.c_str());
  if (values.empty()) return Refusal("%s holds no rows", name.c_str());
  if (values.size() % kColumns != 0) {
    return Refusal("%s row %d: %s is missing", name.c_str(),
                   static_cast<int>(values.size() / kColumns) + 1,
                   kColumnNames[values.size() % kColumns]);
  }
  LayOut(values, sections);
  return std::nullopt;
}

}  // namespace quelt
