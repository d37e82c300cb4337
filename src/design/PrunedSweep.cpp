#include "design/PrunedSweep.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quelt {

namespace {

bool SameMasses(const std::vector<double>& masses, const SectionTable& sections) {
  if (masses.size() != sections.size()) return false;
  for (std::size_t j = 0; j < masses.size(); ++j) {
    if (masses[j] != sections[j].mass) return false;
  }
  return true;
}

// The rows by mass ascending; of equal masses a sweep in table order ends on
// the later row, so it comes first. The order turns on the masses alone, and
// a batch designs every member on one table: each thread keeps the order of
// the last table it sorted.
const std::vector<int>& MassOrder(const SectionTable& sections) {
  thread_local std::vector<double> masses;
  thread_local std::vector<int> order;
  if (!order.empty() && SameMasses(masses, sections)) return order;
  std::vector<std::pair<double, int>> keys(sections.size());
  for (std::size_t j = 0; j < sections.size(); ++j) {
    keys[j] = {sections[j].mass, -static_cast<int>(j)};
  }
  std::sort(keys.begin(), keys.end());
  order.clear();
  for (const auto& key : keys) order.push_back(-key.second);
  masses.clear();
  for (const Section& s : sections) masses.push_back(s.mass);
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

int PrunedOwnKSweep(PrunedRows& rows, const std::function<void(int j)>& setK, double massselect) {
  rows.NewSweep();
  for (int j : rows.order()) {
    if (rows.mass(j) > massselect) break;
    if (j != 0 && !rows.MayPass(j)) continue;
    setK(j);
    if (rows.Evaluated(j).Passes()) return j;
  }
  if (!rows.evaluated(0)) {
    setK(0);
    rows.Evaluated(0);
  }
  return -1;
}

}  // namespace quelt
