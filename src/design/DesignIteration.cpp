#include "design/DesignIteration.h"

#include <array>

namespace quelt {

namespace {

struct Selection {  // the lightest accepted row so far; kept across sweeps
  double massselect = 10000;
  int sectionselect = 0;
  int sectionselectholder = 0;
};

bool Accepted(const RowCheck& check, double mass, double massselect) {
  // Equal mass is accepted, so among equal masses the later row wins.
  return check.passes && check.shapeclass <= 3 && mass <= massselect;
}

void Sweep(Console& con, const SectionTable& sections, const EvaluateRowFn& EvaluateRow,
           Selection& sel, std::array<int, 203>& shapeclass) {
  for (int j = 0; j < 203; ++j) {
    RowCheck check = EvaluateRow(j);
    shapeclass[j] = check.shapeclass;
    if (Accepted(check, sections[j].mass, sel.massselect)) {
      sel.sectionselect = j;
      sel.massselect = sections[j].mass;
    }
    const Section& s = sections[sel.sectionselect];
    con.Print("\n\nSection selected = W%lfx%lf\n\n", s.nominaldepth, s.mass);
  }
}

void FinalBlock(Console& con, const SectionTable& sections, const EvaluateRowFn& EvaluateRow,
                int chosen, int shapeclass) {
  const Section& s = sections[chosen];
  con.Print("\n\nFinal Section chosen is: W%lfx%lf\n", s.nominaldepth, s.mass);
  if (shapeclass == 4) con.Line("\n\nWarning CLASS 4 CHOSEN!\n");
  RowCheck check = EvaluateRow(chosen);
  // Reached when no row was ever accepted, or when the selection fails
  // under the refined K and nothing lighter passed.
  if (!(check.passes && check.shapeclass <= 3)) {
    con.Line("\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n");
  }
}

}  // namespace

void DesignIteration(Console& con, const SectionTable& sections,
                     const EvaluateRowFn& EvaluateRow, const RefineKFn& RefineK) {
  Selection sel;
  std::array<int, 203> shapeclass{};
  for (;;) {
    Sweep(con, sections, EvaluateRow, sel, shapeclass);
    if (sel.sectionselect == sel.sectionselectholder) {
      FinalBlock(con, sections, EvaluateRow, sel.sectionselect,
                 shapeclass[sel.sectionselect]);
      return;
    }
    bool newsweep = RefineK(sel.sectionselect);
    sel.sectionselectholder = sel.sectionselect;
    con.Pause();
    if (!newsweep) return;
  }
}

}  // namespace quelt
