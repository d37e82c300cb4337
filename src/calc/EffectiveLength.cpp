#include "calc/EffectiveLength.h"

#include <cmath>
#include <optional>
#include <string>

#include "calc/Constants.h"
#include "sheet/SheetRecord.h"

namespace quelt {

double EffectiveLengthFactor(double Ga, double Gb) {
  return (3 * Ga * Gb + 1.4 * (Ga + Gb) + 0.64) / (3 * Ga * Gb + 2 * (Ga + Gb) + 1.28);
}

double GroundedEffectiveLengthFactor(double Ga) {
  return (30 * Ga + 1.4 * (Ga + 10) + 0.64) / (30 * Ga + 2 * (Ga + 10) + 1.28);
}

namespace {

// The left side of the chart's equation at K, with x = pi / K:
// (Ga Gb / 4) x^2 + ((Ga + Gb) / 2) (1 - x / tan x) + 2 tan(x / 2) / x - 1.
// With one ratio infinite the equation is divided by it first, which leaves
// (G / 4) x^2 + (1 - x / tan x) / 2 with G the other ratio.
double ChartEquation(double Ga, double Gb, double K) {
  double x = kNearestPI / K;
  double sway = 1 - x / std::tan(x);
  if (std::isinf(Ga) || std::isinf(Gb)) {
    double G = std::isinf(Ga) ? Gb : Ga;
    return (G / 4) * (x * x) + sway / 2;
  }
  return ((Ga * Gb) / 4) * (x * x) + ((Ga + Gb) / 2) * sway + (2 * std::tan(x / 2)) / x - 1;
}

// The chart's equation and its slope in K at once, from the one tangent of
// x / 2: tan x = 2h / (1 - h^2), 1 / sin^2 x = (1 + h^2)^2 / (4 h^2) and
// 1 / cos^2 (x / 2) = 1 + h^2, with dx/dK = -x / K.
struct ChartValue {
  double f, slope;
};

ChartValue ChartEquationAndSlope(double Ga, double Gb, double K) {
  double x = kNearestPI / K;
  double h = std::tan(x / 2);
  double hh = h * h;
  double tanx = (2 * h) / (1 - hh);
  double sway = 1 - x / tanx;
  double dsway = x * ((1 + hh) * (1 + hh)) / (4 * hh) - 1 / tanx;
  double f = 0;
  double dfdx = 0;
  if (std::isinf(Ga) || std::isinf(Gb)) {
    double G = std::isinf(Ga) ? Gb : Ga;
    f = (G / 4) * (x * x) + sway / 2;
    dfdx = (G / 2) * x + dsway / 2;
  } else {
    f = ((Ga * Gb) / 4) * (x * x) + ((Ga + Gb) / 2) * sway + (2 * h) / x - 1;
    dfdx = ((Ga * Gb) / 2) * x + ((Ga + Gb) / 2) * dsway + (x * (1 + hh) - 2 * h) / (x * x);
  }
  return ChartValue{f, dfdx * (-x / K)};
}

// The closed form's K, where one ratio is infinite its limit, as the start.
double ClosedFormStart(double Ga, double Gb) {
  if (std::isinf(Ga) || std::isinf(Gb)) {
    double G = std::isinf(Ga) ? Gb : Ga;
    return (3 * G + 1.4) / (3 * G + 2);
  }
  return EffectiveLengthFactor(Ga, Gb);
}

// The root by Newton's method from the closed form, to the last digits a
// double holds; NaN where it does not settle inside (0.5, 1).
double NewtonRoot(double Ga, double Gb) {
  double K = ClosedFormStart(Ga, Gb);
  for (int i = 0; i < 12; ++i) {
    if (!(K > 0.5 && K < 1)) break;
    ChartValue v = ChartEquationAndSlope(Ga, Gb, K);
    double step = v.f / v.slope;
    K -= step;
    // Convergence is quadratic: after a step this small the root is good
    // to far below the 1e-13 that the halving asks of it.
    if (std::fabs(step) < 1e-10) return K;
  }
  return std::nan("");
}

}  // namespace

double AlignmentChartK(double Ga, double Gb) {
  // Two fixed ends and two pinned ends are the ends of the interval.
  if (Ga == 0 && Gb == 0) return 0.5;
  if (std::isinf(Ga) && std::isinf(Gb)) return 1.0;
  // The left side falls from +infinity near K = 0.5 to -infinity near K = 1:
  // halve the bracket until it is narrower than 1e-9, 29 halvings, and take
  // the middle of the last one. The root from Newton's method names that
  // last bracket at once, one of the 2^29 of width 2^-30 from 0.5, where it
  // lies well inside one. Where it lies within 1e-13 of a bracket's end, or
  // where Newton's method did not settle, only the equation itself can tell
  // each halving which side, as it always did.
  constexpr double kWidth = 1.0 / (1 << 30);
  double root = NewtonRoot(Ga, Gb);
  double cell = std::floor((root - 0.5) / kWidth);
  double lo = 0.5 + cell * kWidth;
  if (root - lo > 1e-13 && lo + kWidth - root > 1e-13) return lo + kWidth / 2;
  lo = 0.5;
  double hi = 1.0;
  while (hi - lo > 1e-9) {
    double mid = (lo + hi) / 2;
    if (ChartEquation(Ga, Gb, mid) > 0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return (lo + hi) / 2;
}

double GroundedAlignmentChartK(double Ga) { return AlignmentChartK(Ga, 10); }

const KFormula kClosedFormK{EffectiveLengthFactor, GroundedEffectiveLengthFactor};
const KFormula kAlignmentChartK{AlignmentChartK, GroundedAlignmentChartK};

double StiffnessRatio(double own, double adjoining) { return own / adjoining; }

namespace {

struct MenuTexts {
  const char* heading;  // nullptr: no heading
  const char* intro;
  const char* options[4];
  double K[4];
};

// K of a member pinned to the ground at one end and pinned at the other:
// the closed form's K of the grounded end (G 10) and a pinned end taken as
// G 100000. Both rule sets keep it, as no framing member refines it.
constexpr double kPinnedOnGroundK = 0.9812480497004696;

const MenuTexts kColumnMenu{
    "\nPREELIMINARY (ASSUMPTION) K CALCULATION:",
    "The following calculations are for sidesway prevented frames:",
    {"If BOTH ends are PINNED and not connected to ground PRESS 1:",
     "If LOWER end is pinned to the GROUND and UPPER END IS PINNED PRESS 2:",
     "If LOWER end is pinned to the GROUND and UPPER END IS FIXED PRESS 3:",
     "If BOTH ends are FIXED and not connected to ground PRESS 4:"},
    {1.0, kPinnedOnGroundK, 0.8, 0.65}};

const MenuTexts kBeamMenu{
    "\nPREELIMINARY (ASSUMPTION) K CALCULATION:",
    "The following calculations are for sidesway prevented frames:",
    {"If BOTH ends are PINNED | PRESS 1:",
     "If LEFT end is PINNED and RIGHT end IS FIXED | PRESS 2:",
     "If LEFT end is FIXED and RIGHT end IS PINNED | PRESS 3:",
     "If BOTH ends are FIXED | PRESS 4:"},
    {1.0, 0.8, 0.8, 0.65}};

const MenuTexts kBeamColumnMenu{
    nullptr,
    "\nThe following calculations are for sidesway prevented frames:",
    {"If BOTH ends are PINNED and not connected to ground PRESS 1:",
     "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS PINNED PRESS 2:",
     "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS FIXED PRESS 3:",
     "If BOTH ends are FIXED and not connected to ground PRESS 4:"},
    {1.0, kPinnedOnGroundK, 0.8, 0.65}};

const MenuTexts& Menu(Member member) {
  switch (member) {
    case Member::Column: return kColumnMenu;
    case Member::Beam: return kBeamMenu;
    case Member::BeamColumn: break;
  }
  return kBeamColumnMenu;
}

const char* kSupportYesNo = "Is one end not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: ";

// The calculation sheet's record of a refinement's answers, as given.
void RecordMember(Console& con, const char* question, const SectionTable& sections, int row) {
  if (SheetRecord* record = con.sheet()) {
    record->refinements.back().push_back({question, Designation(sections[row])});
  }
}

int ReadSupport(Console& con, const char* question, const char* prompt) {
  int answer = ReadWholeNumber(con, prompt);
  if (SheetRecord* record = con.sheet()) {
    record->refinements.back().push_back({question, std::to_string(answer)});
  }
  return answer;
}

// Own term of the member being designed over the term of the member framing
// into that end. A member with an end that is not supported counts with 1.
double EndRatio(const RefineInput& in, double ownlength, int adjrow, int cown, int cadj) {
  double own = ((cown * 1000000) * in.sections[in.sectionselect].Iy) / ownlength;
  double adjoining = ((cadj * 1000000) * in.sections[adjrow].Ix) / in.Lu;
  return StiffnessRatio(own, adjoining);
}

// Cases of the column and beam-column designs, first match wins. This
// program takes the own stiffness over 3500 mm, whatever the member's length.
std::optional<FramedK> ColumnCases(const RefineInput& in, const AdjoiningRows& rows, int select2,
                                   int select3, bool beamcolumn) {
  double ownlength = in.ownlength ? in.L : 3500;
  auto Gup = [&](int cadj, int cown = 2) {
    return EndRatio(in, ownlength, rows.input3, cown, cadj);
  };
  auto Glow = [&](int cadj, int cown = 2) {
    return EndRatio(in, ownlength, rows.input6, cown, cadj);
  };
  auto grounded = [&](double G) { return FramedK{10, G, in.Kformula.grounded(G), true}; };
  auto framed = [&](double Gl, double Gu) { return FramedK{Gl, Gu, in.Kformula.K(Gl, Gu)}; };
  const double none = std::nan("");
  int select = in.select;
  if (select == 1) return FramedK{none, none, 1.0};
  if (select == 2) return FramedK{none, none, kPinnedOnGroundK};
  if (select == 3 && select2 == 2) return grounded(Gup(2));
  if (select == 4 && select2 == 2) return framed(Glow(2), Gup(2));
  if (select == 3 && select2 == 1) return grounded(Gup(1));
  if (select == 4 && select2 == 1) return framed(Glow(1), Gup(1));
  if (beamcolumn && select == 4 && select3 == 1) return framed(Glow(1, 1), Gup(1, 1));
  return std::nullopt;
}

// Cases of the beam design: one column at both ends; a pinned end that is
// not on the ground takes G = 100000. Answers read 1 as NO and 2 as YES.
std::optional<double> BeamCases(const RefineInput& in, const AdjoiningRows& rows,
                                int select2, int select3) {
  if (in.select == 1) return 1.0;
  bool known = (select2 == 1 || select2 == 2) && (select3 == 1 || select3 == 2);
  if (!known || in.select < 2 || in.select > 4) return std::nullopt;
  int cown = select2 == 1 ? 2 : 1;
  int cadj = select3 == 1 ? 2 : 1;
  double ratio = EndRatio(in, in.L, rows.input3, cown, cadj);
  double Gu = in.select == 3 ? 100000 : ratio;
  double Gl = in.select == 2 ? 100000 : ratio;
  return in.Kformula.K(Gu, Gl);
}

// Each dialogue asks its members and support answers; a beam reads them
// with its own cases.
FramingAnswers ColumnDialogue(Console& con, const SectionTable& sections, AdjoiningRows& rows) {
  FramingAnswers a;
  con.Line("\nEnter beam sections:");
  con.Line("Enter upper beam section W ? x ?:");
  ReadDesignation(con, sections, rows.input3);
  RecordMember(con, "upper beam", sections, rows.input3);
  a.select2 = ReadSupport(con, "one end not supported (1 yes, 2 no)", kSupportYesNo);
  con.Line("Enter lower beam section W ? x ?:");
  ReadDesignation(con, sections, rows.input6);
  RecordMember(con, "lower beam", sections, rows.input6);
  a.rows = rows;
  return a;
}

FramingAnswers BeamColumnDialogue(Console& con, const SectionTable& sections, AdjoiningRows& rows) {
  FramingAnswers a;
  con.Line("\nEnter column or beam sections:");
  con.Line("Enter upper column or beam section W ? x ?:");
  ReadDesignation(con, sections, rows.input3);
  RecordMember(con, "upper column or beam", sections, rows.input3);
  a.select2 = ReadSupport(con, "one end not supported (1 yes, 2 no)", kSupportYesNo);
  a.select3 = ReadSupport(con, "two ends not supported (1 yes, 2 no)",
                          "Are two ends not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: ");
  con.Line("Enter lower column or beam section W ? x ?:");
  ReadDesignation(con, sections, rows.input6);
  RecordMember(con, "lower column or beam", sections, rows.input6);
  a.rows = rows;
  return a;
}

FramingAnswers BeamDialogue(Console& con, const SectionTable& sections, AdjoiningRows& rows) {
  FramingAnswers a;
  con.Line("\n\nEnter column sections:\n");
  con.Line("Enter column section W ? x ?:");
  ReadDesignation(con, sections, rows.input3);
  RecordMember(con, "column", sections, rows.input3);
  a.select2 = ReadSupport(con, "left or right end not supported (1 no, 2 yes)",
                          "Is LEFT or RIGHT end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: ");
  a.select3 =
      ReadSupport(con, "lower or upper end not supported (1 no, 2 yes)",
                  "Is LOWER or UPPER end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: ");
  a.rows = rows;
  return a;
}

// The sheet's line of the end condition: the menu's words for the answer,
// without their key.
SheetInput EndsInput(const MenuTexts& menu, int select) {
  std::string option = menu.options[select - 1];
  option = option.substr(0, option.find(" PRESS"));
  if (!option.empty() && option.back() == '|') option.pop_back();
  return {"ends", std::to_string(select), "", option};
}

}  // namespace

FramingAnswers AskFraming(Console& con, Member member, const SectionTable& sections,
                          AdjoiningRows& rows) {
  if (SheetRecord* record = con.sheet()) record->refinements.emplace_back();
  switch (member) {
    case Member::Column:
      return ColumnDialogue(con, sections, rows);
    case Member::Beam:
      return BeamDialogue(con, sections, rows);
    case Member::BeamColumn:
      break;
  }
  return BeamColumnDialogue(con, sections, rows);
}

std::optional<FramedK> ColumnK(const RefineInput& in, const FramingAnswers& answers,
                               bool beamcolumn) {
  return ColumnCases(in, answers.rows, answers.select2, answers.select3, beamcolumn);
}

PreliminaryAnswer PreliminaryK(Console& con, Member member, bool ownK) {
  const MenuTexts& menu = Menu(member);
  if (menu.heading != nullptr) con.Line(menu.heading);
  con.Line(menu.intro);
  for (const char* option : menu.options) con.Line(option);
  int select = ReadWholeNumber(con, "");
  // Every later step needs a K, so an answer outside the menu is asked again.
  while (select < 1 || select > 4) {
    select = ReadWholeNumber(con, "Please enter 1, 2, 3 or 4: ");
  }
  double K = menu.K[select - 1];
  if (ownK && select > 2) {
    if (SheetRecord* record = con.sheet()) record->inputs.push_back(EndsInput(menu, select));
    return PreliminaryAnswer{select, K};
  }
  con.Print("K = %lf\n\n", K);
  if (SheetRecord* record = con.sheet()) {
    record->inputs.push_back(EndsInput(menu, select));
    record->inputs.push_back({"K", Fixed(K), "", "preliminary effective length factor"});
  }
  return PreliminaryAnswer{select, K};
}

double RefineK(Console& con, Member member, const RefineInput& in, AdjoiningRows& rows, double K) {
  FramingAnswers a = AskFraming(con, member, in.sections, rows);
  std::optional<double> refined;
  if (member == Member::Beam) {
    refined = BeamCases(in, a.rows, a.select2, a.select3);
  } else if (auto framed = ColumnK(in, a, member == Member::BeamColumn)) {
    refined = framed->K;
  }
  if (!refined) return K;
  con.Print("K = %lf\n\n", *refined);
  return *refined;
}

}  // namespace quelt
