#pragma once

#include <limits>

#include "calc/Classification.h"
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

/// The rules a design follows, as data: the steel, the class limits of each
/// design, the caps, which length buckles, which checks decide the
/// selection and how K is found. Built in one place for each set; a
/// calculation takes the numbers it needs. A default Rules is QueltRules(350).
struct Rules {
  RuleSet set = RuleSet::Quelt;
  double Fy = 350;         // yield strength, MPa, in every formula and class limit
  bool announced = false;  // the report names the rules after "YOU SELECTED ..."
  double PI = kPI;         // pi as the formulas take it

  // A resistance equal to its load passes, and the report prints each
  // resistance that decides the selection as a ratio line with its verdict;
  // otherwise a column needs Cr above Cf and a beam Mr above Mf.
  bool atleastload = false;

  // Column.
  ClassLimits columnlimits = ColumnBeamLimits(350);  // classes in axial compression
  bool effectivearea = false;  // a class-4 column carries its effective area and may be chosen
  // Fe is the least of Fex, Fey and Fez (the column, and the beam-column's
  // lateral-torsional buckling check); otherwise the weak-axis Fe alone.
  bool leastbuckling = false;
  // KL/r at most 200 about both axes decides the selection of a column and
  // of a beam-column; otherwise a column needs KL/r below 200 about its weak
  // axis, and a beam-column's ratios are reported only.
  bool slendernessbothaxes = false;

  // Beam. (A beam-column classifies alike under both sets: flange 145, 170
  // and 200, web limits falling with Cf / (phi A Fy).)
  ClassLimits beamlimits = ColumnBeamLimits(350);
  double w2max = std::numeric_limits<double>::infinity();  // a larger w2 is taken as this
  bool beamframing = true;   // end conditions, Lu and framing members refine K
  bool lateralKL = true;     // lateral-torsional buckling over K L, not L
  bool shearcheck = false;   // Vf is asked and Vr, with web buckling, must carry it

  // Beam-column: Mf <= Mr is checked in every frame, not in braced ones only.
  bool momentcheckeveryframe = false;

  // Effective length: a member's own stiffness over its own length L, not
  // 3500 mm, and the formula that gives K from the end ratios.
  bool ownlength = false;
  KFormula Kformula = kClosedFormK;
  KSearch Ksearch = KSearch::Refined;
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
