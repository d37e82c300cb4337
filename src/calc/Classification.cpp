#include "calc/Classification.h"

#include <cmath>
#include <limits>

#include "calc/Constants.h"
#include "sheet/SheetRecord.h"

namespace quelt {

namespace {

struct ElementNames {
  const char* class1;
  const char* class2;
  const char* class3;
  const char* class4;
};

// A ratio equal to a limit takes that limit's (lower) class; the tests run in
// the order 1, 2, 3 whatever the relative size of the limits.
int ElementClass(Console& con, double ratio, const double (&limit)[3],
                 const ElementNames& names) {
  if (ratio <= limit[0]) {
    con.Line(names.class1);
    con.Print("%lf<=%lf\n", ratio, limit[0]);
    return 1;
  }
  if (ratio <= limit[1]) {
    con.Line(names.class2);
    con.Print("%lf<=%lf\n", ratio, limit[1]);
    return 2;
  }
  if (ratio <= limit[2]) {
    con.Line(names.class3);
    con.Print("%lf<=%lf\n", ratio, limit[2]);
    return 3;
  }
  con.Line(names.class4);
  con.Print("%lf>%lf\n", ratio, limit[2]);
  return 4;
}

// The calculation sheet's line of one element: its ratio against the limit
// of the class it falls in, or beyond the class-3 limit for class 4.
void RecordElement(Console& con, const char* name, const char* symbols, std::string numbers,
                   double ratio, const double (&limit)[3], int elementclass) {
  SheetRecord* record = FinalRecord(con);
  if (!record) return;
  int k = elementclass < 4 ? elementclass : 3;
  std::string limittext = (elementclass < 4 ? "≤ " : "> ") + Fixed(limit[k - 1]) + ": class " +
                          std::to_string(elementclass);
  record->checks.push_back({name, symbols, std::move(numbers), Fixed(ratio), limittext,
                            VerdictOf(elementclass < 4), ""});
}

}  // namespace

// Each limit is a whole number over the square root of Fy.
ClassLimits ColumnBeamLimits(double Fy) {
  return ClassLimits{{145 / std::sqrt(Fy), 170 / std::sqrt(Fy), 340 / std::sqrt(Fy)},
                     {1100 / std::sqrt(Fy), 1700 / std::sqrt(Fy), 1900 / std::sqrt(Fy)}};
}

ClassLimits FlexuralLimits(double Fy) {
  return ClassLimits{{145 / std::sqrt(Fy), 170 / std::sqrt(Fy), 200 / std::sqrt(Fy)},
                     {1100 / std::sqrt(Fy), 1700 / std::sqrt(Fy), 1900 / std::sqrt(Fy)}};
}

ClassLimits AxialLimits(double Fy) {
  // No ratio is at most minus infinity: in axial compression an element is
  // never class 1 or 2, only within the limit (class 3) or class 4.
  const double none = -std::numeric_limits<double>::infinity();
  return ClassLimits{{none, none, 200 / std::sqrt(Fy)}, {none, none, 670 / std::sqrt(Fy)}};
}

ClassLimits BeamColumnLimits(const Section& s, double Cf, double Fy) {
  // P: the factored axial yield resistance of the row, kN.
  double P = ((kphi * s.A) * Fy) * 0.001;
  return ClassLimits{{145 / std::sqrt(Fy), 170 / std::sqrt(Fy), 200 / std::sqrt(Fy)},
                     {(1100 / std::sqrt(Fy)) * (1 - (0.39 * Cf) / P),
                      (1700 / std::sqrt(Fy)) * (1 - (0.61 * Cf) / P),
                      (1900 / std::sqrt(Fy)) * (1 - (0.65 * Cf) / P)}};
}

ShapeClass ClassCheck(Console& con, const Section& s, const ClassLimits& limits) {
  con.Line("CLASS CHECK:");
  double flangeratio = (s.b / 2) / s.t;
  int flangeclass = ElementClass(
      con, flangeratio, limits.flange,
      {"CLASS 1 Flange", "CLASS 2 Flange", "CLASS 3 Flange", "CLASS 4 Flange"});
  if (FinalRecord(con)) {
    RecordElement(con, "Flange class", "(b / 2) / t", "(" + Fixed(s.b) + " / 2) / " + Fixed(s.t),
                  flangeratio, limits.flange, flangeclass);
  }
  double webratio = s.h / s.w;
  int webclass = ElementClass(con, webratio, limits.web,
                              {"CLASS 1 Web", "CLASS 2 Web", "CLASS 3 Web", "CLASS 4 Web"});
  if (FinalRecord(con)) {
    RecordElement(con, "Web class", "h / w", Fixed(s.h) + " / " + Fixed(s.w), webratio, limits.web,
                  webclass);
  }
  int shapeclass = webclass > flangeclass ? webclass : flangeclass;
  con.Print("shapeclass: %d\n", shapeclass);
  return ShapeClass{flangeclass, webclass, shapeclass};
}

}  // namespace quelt
