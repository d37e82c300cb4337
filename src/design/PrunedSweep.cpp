#include "design/PrunedSweep.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quelt {

namespace {

// The rows by mass ascending; of equal masses a sweep in table order ends on
// the later row, so it comes first.
std::vector<int> MassOrder(const SectionTable& sections) {
  std::vector<std::pair<double, int>> keys(sections.size());
  for (std::size_t j = 0; j < keys.size(); ++j) keys[j] = {sections[j].mass, -static_cast<int>(j)};
  std::sort(keys.begin(), keys.end());
  std::vector<int> order(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) order[i] = -keys[i].second;
  return order;
}

}  // namespace

PrunedRows::PrunedRows(const SectionTable& sections, const EvaluateRowFn& evaluate,
                       const MayPassFn& maypass, std::vector<RowCheck>& checks)
    : sections_(sections),
      evaluate_(evaluate),
      maypass_(maypass),
      checks_(checks),
      order_(MassOrder(sections)),
      stamp_(sections.size(), 0) {}

const RowCheck& PrunedRows::Evaluated(int j) {
  if (stamp_[j] != sweep_) {
    checks_[j] = evaluate_(j, nullptr);
    stamp_[j] = sweep_;
  }
  return checks_[j];
}

int PrunedSweep(PrunedRows& rows, const std::vector<bool>& excluded, const PrunedStart& start) {
  rows.NewSweep();
  for (int j : rows.order()) {
    double mass = rows.mass(j);
    if (mass > start.massselect) break;
    if (excluded[j]) continue;
    // The kept row's mass is its own for this sweep: another row of it would
    // only take its turn again.
    if (start.kept >= 0 && j != start.kept && mass == start.massselect) continue;
    if (j != start.sectionselect && !rows.MayPass(j)) continue;
    if (rows.Evaluated(j).Passes()) return j;
  }
  // Where the selection stays, what the search does next turns on its
  // verdict under this sweep's K.
  rows.Evaluated(start.sectionselect);
  return -1;
}

bool AnyOtherPasses(PrunedRows& rows, const std::vector<bool>& excluded, int selected) {
  for (int j : rows.order()) {
    if (j == selected || excluded[j]) continue;
    if (!rows.evaluated(j) && !rows.MayPass(j)) continue;
    if (rows.Evaluated(j).Passes()) return true;
  }
  return false;
}

int PrunedOwnKSweep(PrunedRows& rows, const std::function<void(int j)>& setK, double massselect,
                    int first) {
  rows.NewSweep();
  for (int j : rows.order()) {
    if (rows.mass(j) > massselect) break;
    if (j != first && !rows.MayPass(j)) continue;
    setK(j);
    if (rows.Evaluated(j).Passes()) return j;
  }
  if (!rows.evaluated(first)) {
    setK(first);
    rows.Evaluated(first);
  }
  return -1;
}

}  // namespace quelt
