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
