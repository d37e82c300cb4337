#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "calc/Check.h"
#include "calc/EffectiveLength.h"
#include "catalogue/Candidates.h"
#include "design/Inputs.h"
#include "catalogue/Sections.h"
#include "console/Console.h"
#include "rules/Rules.h"

namespace quelt {

struct RowCheck {  // what the evaluation of one row tells the selection
  int shapeclass;
  bool passes;  // the design's own checks
  bool reportedfail = false;  // a FAIL line printed that takes no part in the selection
  const char* governing = "";  // the check with the highest demand over resistance
  double ratio = 0;            // that ratio (none for a class-4 row)
  bool effectivearea = false;  // a class-4 row checked on its effective area: it may be chosen
  LeftOut leftout = LeftOut::Within;  // outside the limits of the search: never evaluated

  /// The row's class keeps it from being chosen.
  bool ClassRefused() const { return shapeclass > 3 && !effectivearea; }
  /// The row may be chosen: within the limits, its checks pass and its
  /// class does not refuse it.
  bool Passes() const { return passes && !ClassRefused() && leftout == LeftOut::Within; }
};

/// "K" when `K` (the member's, where it has one) is not a finite number, else
/// "ratio" when the governing ratio of a row not of class 4 is not one;
/// nullptr when the final evaluation's numbers can stand.
const char* NotFinite(const RowCheck& check, std::optional<double> K);

struct SweepRecord {  // one sweep of the search
  double K;           // the K its rows were evaluated with
  int selected;       // the row it ended on
  bool restarted;     // it ended in a restart (the selected row failed under its own K)
};

/// The rows a design's search may choose, worked out from its candidates
/// and its table.
struct Pool {
  Candidates candidates;
  std::optional<int> checked;   // the named row: its final block alone, no search
  std::vector<LeftOut> leftout;  // by row; empty where every row is a candidate
  int first = 0;                 // the first row within the limits: the start selection
  bool none = false;             // no row is within the limits
  bool class4 = false;           // the named row's class refuses it: the final block warns

  bool Limited() const { return !leftout.empty(); }
  LeftOut Of(int j) const { return leftout.empty() ? LeftOut::Within : leftout[j]; }
};

/// The pool of `candidates` in `sections`. A named section is checked
/// whatever the limits; a named section the table lacks leaves the search
/// as it is (the caller refuses it first).
Pool PoolOf(const SectionTable& sections, const Candidates& candidates);

/// Prints "Checking W...x...: no search." where `pool` checks a named
/// section: the line after a design's last answer, before its pause.
void AnnounceCheck(Console& con, const SectionTable& sections, const Pool& pool);

struct IterationResult {
  int chosen = 0;            // the row of the final block (the last selection without one)
  bool checked = false;      // a named section checked: no search, no sweep
  bool limited = false;      // the search had limits: rows outside them were left out
  RowCheck final{0, false};  // the final block's evaluation of that row
  int sweeps = 0;            // sweeps run, restarts included
  bool converged = true;     // false: no final block (the sweep limit, or the end of the design)
  // False where a search that stopped early met a K that is no number: the
  // rows it did not evaluate could then reach the verdicts (a beam's Mr
  // carried from row to row), and the design must run again with every row.
  bool exact = true;
  std::vector<SweepRecord> history;
  CheckList checks;  // the final block's checks of the chosen row, in report order
  // Each row's evaluation in the last sweep, and the rows excluded after
  // failing under their own K.
  std::vector<RowCheck> lastsweep;
  std::vector<bool> excluded;
};

/// Evaluates row j with the design's current K, printing every line of it,
/// and adds its checks to `checks` where it is not null (the final block's).
using EvaluateRowFn = std::function<RowCheck(int j, CheckList* checks)>;
/// The design's necessary condition on row j, whatever the K: false where
/// the row cannot pass, so that a search whose evaluations nobody reads
/// passes it over.
using MayPassFn = std::function<bool(int j)>;
/// The relative margin a necessary condition leaves to the rounding of the
/// checks it stands for.
constexpr double kMayPassMargin = 1e-9;
/// Refines K from the members framing into row `sectionselect`. Returns true
/// for a new sweep, false for the end of the design.
using RefineKFn = std::function<bool(int sectionselect)>;
/// The K the next sweep evaluates its rows with.
using CurrentKFn = std::function<double()>;

/// Sweeps all rows, keeps the lightest accepted one, refines K after every
/// sweep whose selection changed (the first sweep's: after any accepted row,
/// row 0 too), and prints the final block once the selection holds for two
/// sweeps in a row, or at once with row 0 when the first sweep accepts
/// nothing. A selection that fails under the K refined from it, while another
/// row passes, is excluded for the rest of the design and the search starts
/// again with the same K. A selection that comes round again since the start
/// or the last restart is kept for one sweep against the other rows of its
/// mass. With `maxsweeps` above 0 it stops after that many sweeps without a
/// final block. Without `refine` (a member without K) the final block
/// follows the first sweep. Where the console's report is not read
/// (Console::Prunes), each sweep stops at the row it would end on and
/// passes over the rows `maypass` rules out: the same selections, sweeps
/// and final block. A row that `pool` leaves out prints its line in place of
/// its evaluation and is never accepted, nor counted by the restart, also
/// where a sweep stops early; "row 0" above is then the first row within the
/// limits. Where `pool` checks a named row, the one refinement from that
/// row, its pause and the final block on it follow, with no sweep.
IterationResult DesignIteration(Console& con, const SectionTable& sections,
                                const EvaluateRowFn& evaluate, const RefineKFn& refine,
                                const CurrentKFn& K, int maxsweeps = 0,
                                const MayPassFn& maypass = MayPassFn(),
                                const Pool& pool = Pool{});

/// Sweeps all rows once, each evaluated after `setK` has set (and printed)
/// the K of that row's own stiffness, keeps the lightest accepted row (of
/// equal masses the later) and prints the final block on it, `setK` called
/// again first; row 0 with the warning when no row passes. `K` gives the K
/// of the row last set. Where the report is not read, the sweep stops as
/// DesignIteration's does. Rows that `pool` leaves out and a named row are
/// taken as by DesignIteration.
IterationResult OwnKIteration(Console& con, const SectionTable& sections,
                              const EvaluateRowFn& evaluate, const std::function<void(int j)>& setK,
                              const CurrentKFn& K, const MayPassFn& maypass = MayPassFn(),
                              const Pool& pool = Pool{});

/// Where the K of the chosen row of an own-K search comes from.
enum class KSource { EndCondition, Framed, NoCase, Sway };

struct Framing {  // the member's end conditions: what sets and refines its K
  double L = 0, Lu = 0;
  int select = 0;  // the preliminary answer, reused by every refinement
  double K = 0;    // read by the row evaluation of every sweep
  AdjoiningRows rows;
  StiffnessLength stiffnesslength = StiffnessLength::Nominal3500;
  KFormula Kformula = kClosedFormK;
  KSearch Ksearch = KSearch::Refined;
  int maxsweeps = 0;  // the search's bound; 0: none
  // Under the own-K search: where each row's K comes from, and the framing
  // answers it is worked out from.
  KSource source = KSource::EndCondition;
  FramingAnswers answers;
  std::vector<FramingAnswers> taken;  // every answer of the framing source, in order
};

/// Sets the end condition `ends` of `member` and its K before any framing
/// member refines it into `framing`.
void StartFraming(Member member, int ends, Framing& framing);

/// Sets into `framing` what every framed member's search reads: the K
/// formula, the stiffness length and the K search of `rules`, the member's
/// lengths and the search's bound.
void FrameUnder(const Rules& rules, double L, double Lu, int maxsweeps, Framing& framing);

/// Under the own-K search, takes the framing members of a column or a braced
/// beam-column once from `source`, where its end condition takes them, and
/// says so where the support answers match no case. Returns true when it
/// took them.
bool AskOwnKFraming(Console& con, const SectionTable& sections, Member member,
                    FramingSource& source, Framing& framing);

/// Takes the framing members of this refinement from `source`; prints and
/// returns the new K where a case applies, and returns `K` unchanged where
/// none does.
double RefineK(Console& con, Member member, const RefineInput& in, FramingSource& source,
               AdjoiningRows& rows, double K);

/// Under the own-K search, an unbraced member: K = 1 for every row, said
/// once.
void FrameNotBraced(Console& con, Framing& framing);

/// The sentence of an unbraced member under the own-K search.
extern const char kFrameNotBraced[];

/// The K of row `row` and the end ratios it comes from, where the own-K
/// search worked it out from the framing members.
std::optional<FramedK> OwnKOf(const SectionTable& sections, Member member, const Framing& framing,
                              int row);

/// The iteration of one design: each refinement takes the members framing
/// into the ends of `member` from `source` and updates `framing.K` for the
/// next sweep, within `framing.maxsweeps`; under the own-K search, one sweep
/// with each row at its own K. `maypass` is the design's necessary
/// condition on a row.
IterationResult DesignIteration(Console& con, const SectionTable& sections,
                                const EvaluateRowFn& evaluate, Member member, Framing& framing,
                                FramingSource& source, const MayPassFn& maypass = MayPassFn(),
                                const Pool& pool = Pool{});

}  // namespace quelt
