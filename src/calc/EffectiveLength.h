#pragma once

#include <optional>

#include "catalogue/Sections.h"

namespace quelt {

enum class Member { Column, Beam, BeamColumn };  // whose dialogue and cases apply

/// K of the alignment chart for sidesway-prevented frames, from the two end
/// ratios Ga and Gb.
double EffectiveLengthFactor(double Ga, double Gb);
/// The same with the far end pinned to the ground (Gb = 10).
double GroundedEffectiveLengthFactor(double Ga);
/// K of the braced-frame alignment chart itself: the root on (0.5, 1), to
/// 1e-9, of the chart's equation in the end ratios Ga and Gb; an infinite
/// ratio is a pinned end (both 0 give 0.5, both infinite 1).
double AlignmentChartK(double Ga, double Gb);
/// The same with the far end pinned to the ground (Gb = 10).
double GroundedAlignmentChartK(double Ga);

struct KFormula {  // K from the two end ratios, and with one end on the ground
  double (*K)(double Ga, double Gb);
  double (*grounded)(double Ga);
};
extern const KFormula kClosedFormK;     // the closed form above
extern const KFormula kAlignmentChartK;  // the chart's equation solved

// The length a column's or beam-column's own stiffness is taken over at an
// end it frames into: 3500 mm whatever its length, or its own length L.
enum class StiffnessLength { Nominal3500, MemberLength };

/// G of one end: own stiffness term over the adjoining member's.
double StiffnessRatio(double own, double adjoining);

/// K of the end condition `select` (1 to 4) of `member` before any
/// framing member refines it; not a number for any other `select`.
double PreliminaryKOf(Member member, int select);

struct RefineInput {  // what a refinement reads besides its framing answers
  const SectionTable& sections;
  int sectionselect;  // row of the member being designed
  double L, Lu;
  int select;  // the preliminary answer
  StiffnessLength stiffnesslength = StiffnessLength::Nominal3500;
  KFormula Kformula = kClosedFormK;
};
struct AdjoiningRows {  // rows found by the lookups; kept from one refinement to the next
  int input3 = 0;
  int input6 = 0;
};
struct FramingAnswers {  // the framing members and the support answers of one refinement
  AdjoiningRows rows;
  int select2 = 0, select3 = 0;
};
struct FramedK {     // K of one row from its own stiffness and the framing members
  double Glow, Gup;  // G at the lower and upper end (10 for an end on the ground)
  double K;
  bool grounded = false;  // the lower end pinned to the ground
};
/// K of row `in.sectionselect` of a column or beam-column (`beamcolumn`)
/// under `answers`, or none where no case applies. Prints nothing.
std::optional<FramedK> ColumnK(const RefineInput& in, const FramingAnswers& answers,
                               bool beamcolumn);

/// K of `member` from the framing members and support answers `answers`
/// where a case applies, none where none does. Prints nothing.
std::optional<double> RefinedK(Member member, const RefineInput& in, const FramingAnswers& answers);

}  // namespace quelt
