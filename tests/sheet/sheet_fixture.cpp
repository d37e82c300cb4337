// Writes the writer's fixture page for the tests that read it as a browser
// and an HTML parser do, and beside it what the page must show.
//
// Usage: quelt_sheet_fixture PAGE EXPECTED
// EXPECTED holds one tab-separated line per fact: "design" and its heading,
// "error" and its heading, "points" and the count of chart points, "chosen"
// and the chosen designation, "number" and a text of the calculation,
// "lighter" with a designation and its reason (the nearest in mass), "rest"
// and how many lighter sections the line after them counts.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "console/Console.h"
#include "io/Files.h"
#include "sheet/SheetFixture.h"
#include "sheet/SheetWriter.h"

namespace {

using quelt::SheetData;

void Expect(std::ofstream& out, const SheetData& d) {
  out << "design\t" << d.heading.design << (d.heading.id ? ": " + *d.heading.id : "") << "\n";
  out << "points\t" << d.chart.size() << "\n";
  out << "chosen\t" << d.result.designation << "\n";
  for (const quelt::SheetCheck& c : d.checks) {
    out << "number\t" << c.numbers << "\nnumber\t" << c.result << "\n";
  }
  // The nearest in mass are listed, by mass; the rest are counted.
  std::vector<quelt::SheetLighter> lighter = d.lighter;
  std::stable_sort(lighter.begin(), lighter.end(),
                   [](const auto& a, const auto& b) { return a.mass < b.mass; });
  std::size_t rest = lighter.size() > quelt::kNearestLighter
                         ? lighter.size() - quelt::kNearestLighter
                         : 0;
  for (std::size_t i = rest; i < lighter.size(); ++i) {
    out << "lighter\t" << lighter[i].designation << "\t" << lighter[i].reason << "\n";
  }
  out << "rest\t" << rest << "\n";
}

// A column whose lighter sections fill more than a printed page, so that
// the table's header must repeat.
SheetData LongColumn() {
  SheetData d = quelt::ColumnFixture();
  d.heading.id = "C-3";
  d.chart = quelt::FixturePoints(203, 150);
  d.result.designation = d.chart[150].designation;
  d.result.mass = d.chart[150].mass;
  d.result.ratio = d.chart[150].ratio;
  d.lighter = quelt::FixtureLighter(d.chart, d.result.mass);
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quelt_sheet_fixture PAGE EXPECTED\n");
    return 64;
  }
  const SheetData designs[] = {quelt::ColumnFixture(), quelt::BeamFixture(), LongColumn()};
  std::ofstream expected(argv[2], std::ios::binary);
  std::ostringstream page;
  quelt::WriteSheetStart(page, "0.2.0", quelt::FixtureTitle());
  int n = 0;
  for (const SheetData& d : designs) {
    quelt::WriteSheetDesign(page, d, "member-" + std::to_string(++n));
    Expect(expected, d);
  }
  quelt::WriteSheetError(page, "row 7 <&>", "L: Please enter a value greater than 0.", "member-9");
  expected << "error\tNot designed: row 7 <&>\n";
  quelt::WriteSheetEnd(page);
  try {
    quelt::AtomicFile file(argv[1], "calculation sheet", false);
    file.Write(page.str());
    file.Commit();
  } catch (const quelt::FileFailed& e) {
    std::fprintf(stderr, "quelt_sheet_fixture: %s\n", e.what());
    return 2;
  }
  return expected.good() ? 0 : 2;
}
