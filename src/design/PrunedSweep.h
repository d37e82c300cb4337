#pragma once

#include <functional>
#include <vector>

#include "catalogue/Sections.h"
#include "design/DesignIteration.h"

namespace quelt {

/// The rows of one design's search where nobody reads the evaluations of a
/// sweep, only the row it ends on: visited by mass ascending and, of equal
/// masses, the later row first, so that the first row a sweep accepts is the
/// row a sweep of every row in table order ends on. Each evaluation goes to
/// `checks`, the search's record of the sweep, and is made once a sweep.
class PrunedRows {
 public:
  PrunedRows(const SectionTable& sections, const EvaluateRowFn& evaluate, const MayPassFn& maypass,
             std::vector<RowCheck>& checks);

  /// A new sweep: no row is evaluated in it yet.
  void NewSweep() { ++sweep_; }
  /// The rows in the order they are visited.
  const std::vector<int>& order() const { return order_; }
  double mass(int j) const { return sections_[j].mass; }
  /// Row j's evaluation in this sweep, made now where it was not yet.
  const RowCheck& Evaluated(int j);
  bool evaluated(int j) const { return stamp_[j] == sweep_; }
  /// False where the design's necessary condition rules row j out: it
  /// cannot pass under any K.
  bool MayPass(int j) const { return !maypass_ || maypass_(j); }

 private:
  const SectionTable& sections_;
  const EvaluateRowFn& evaluate_;
  const MayPassFn& maypass_;
  std::vector<RowCheck>& checks_;
  std::vector<int> order_;
  std::vector<unsigned> stamp_;  // the sweep in which each row was last evaluated
  unsigned sweep_ = 0;
};

struct PrunedStart {  // what a sweep starts from
  int sectionselect;  // the selection, evaluated in every sweep
  double massselect;  // no heavier row is accepted
  int kept;           // held against the other rows of its mass; -1: none
};

/// The row a sweep of every row would end on, or -1 where it would accept
/// none: the first row in the order of `rows`, not heavier than the
/// selection, not excluded nor of the kept row's mass (the kept row aside),
/// that passes. Rows the necessary condition rules out are passed over
/// unevaluated, the selection never. The selection is evaluated where no
/// row is accepted.
int PrunedSweep(PrunedRows& rows, const std::vector<bool>& excluded, const PrunedStart& start);

/// Whether a row other than `selected`, of any mass and not excluded,
/// passes under this sweep's K: the rows evaluated in the sweep are read,
/// the others evaluated in the same order up to the first that passes.
bool AnyOtherPasses(PrunedRows& rows, const std::vector<bool>& excluded, int selected);

/// The row the sweep of the own-K search would end on, each row evaluated
/// after `setK` has set its K, or -1 where no row passes, row `first` (the
/// start selection) then evaluated (at its own K) for its class.
int PrunedOwnKSweep(PrunedRows& rows, const std::function<void(int j)>& setK, double massselect,
                    int first = 0);

}  // namespace quelt
