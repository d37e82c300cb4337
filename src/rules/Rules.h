#pragma once

#include <limits>

#include "calc/Classification.h"
#include "calc/Demand.h"
#include "calc/Constants.h"
#include "calc/EffectiveLength.h"
#include "console/Console.h"

namespace quelt {

enum class RuleSet { Quelt, S16_19 };  // this program's own rules, or CSA S16-19

struct RuleSetNames {  // how the program names a rule set, in one place
  RuleSet set;
  const char* option;  // --rules and the summary's rules column: "quelt", "s16-19"
  const char* title;   // the report's rules line and the sheet: "QUELT", "CSA S16-19"
  const char* phrase;  // a batch's notes: "the default rules", "--rules s16-19"
};
/// Both sets, the default first.
extern const RuleSetNames kRuleSetNames[2];
/// The names of `set`.
const RuleSetNames& NamesOf(RuleSet set);

// How the search finds K: refined from the selection of each sweep, sweep
// after sweep; or each row checked under the K of its own stiffness in one
// sweep.
enum class KSearch { Refined, OwnK };

// A column's class-4 row: refused; or cut to its effective area, checked on
// it and free to be chosen.
enum class ClassFour { Refused, EffectiveArea };

// Fe of a column, and of a beam-column's lateral-torsional buckling check:
// the weak-axis Fe alone, or the least of Fex, Fey and Fez.
enum class BucklingStress { WeakAxis, LeastOfThree };

// KL/r: a column needs it below 200 about its weak axis and a beam-column's
// ratios are reported only; or at most 200 about both axes decides the
// selection of both.
enum class SlendernessRule { WeakAxisBelow200, BothAxesAtMost200 };

// A beam's K: set by its end conditions and refined by Lu and its framing
// members; or a beam has no K, and none of these is asked.
enum class BeamK { Refined, None };

// The length a beam buckles laterally-torsionally over: K L, or L itself.
enum class BucklingLength { KL, L };

// A beam's shear: Vr reported only; or Vf asked and Vr, with web buckling,
// must carry it.
enum class ShearRule { Reported, Checked };

// A beam given by its loads as a cantilever: refused (this program's beam
// takes its K from end conditions between supports); or designed, its
// lateral-torsional buckling over its length with ω2 = 1.
enum class Cantilevers { Refused, Designed };

// Where a beam-column checks Mf <= Mr: in braced frames only, or in every
// frame.
enum class MomentFrames { Braced, Every };

// What the calculation sheet cites beside each check: where this program's
// rule differs from CSA S16-19, the README's row that says how; or the
// clause of CSA S16-19 the check follows.
enum class Citation { Differences, Clauses };

/// The rules a design follows: the numbers they fix (the steel, the class
/// limits of each design, the caps) as data, and each place where one set
/// behaves otherwise than the other as a named choice. Built in one place
/// for each set; a calculation takes what it needs. The defaults are this
/// program's own rules at 350 MPa: a default Rules is QueltRules(350).
struct Rules {
  RuleSet set = RuleSet::Quelt;
  double Fy = 350;  // yield strength, MPa, in every formula and class limit
  double PI = kPI;  // pi as the formulas take it

  // Column.
  ClassLimits columnlimits = ColumnBeamLimits(350);  // classes in axial compression
  ClassFour columnclass4 = ClassFour::Refused;
  BucklingStress buckling = BucklingStress::WeakAxis;               // also the beam-column's
  SlendernessRule slenderness = SlendernessRule::WeakAxisBelow200;  // also the beam-column's
  StrengthRule columnstrength = StrengthRule::Above;                // Cr against Cf

  // Beam. (A beam-column classifies alike under both sets: flange 145, 170
  // and 200, web limits falling with Cf / (phi A Fy).)
  ClassLimits beamlimits = ColumnBeamLimits(350);
  double w2max = std::numeric_limits<double>::infinity();  // a larger w2 is taken as this
  BeamK beamK = BeamK::Refined;
  BucklingLength bucklinglength = BucklingLength::KL;
  ShearRule shear = ShearRule::Reported;
  StrengthRule beamstrength = StrengthRule::Above;  // Mr against Mf
  Cantilevers cantilevers = Cantilevers::Refused;

  // Beam-column.
  MomentFrames momentcheck = MomentFrames::Braced;

  // Effective length: the length of a member's own stiffness, the formula
  // that gives K from the end ratios, and the search.
  StiffnessLength stiffnesslength = StiffnessLength::Nominal3500;
  KFormula Kformula = kClosedFormK;
  KSearch Ksearch = KSearch::Refined;
  Citation citation = Citation::Differences;
};

/// True when a column or beam-column with end condition `select` in a frame
/// that is `braced` (or not) is asked its framing members under `Ksearch`:
/// always where K is refined sweep after sweep; under the own-K search only
/// for end conditions 3 and 4 in a braced frame, since an unbraced member
/// takes K = 1.
bool AsksFraming(KSearch Ksearch, int select, bool braced);

/// This program's own rules at yield strength `Fy`.
Rules QueltRules(double Fy);
/// The rules of CSA S16-19 at yield strength `Fy`.
Rules S16Rules(double Fy);
/// The rules of `set` at yield strength `Fy`.
Rules RulesOf(RuleSet set, double Fy);

/// Prints the line that names the rule set and Fy, in the shortest form
/// that reads back as the same number.
void PrintRules(Console& con, const Rules& rules);

}  // namespace quelt
