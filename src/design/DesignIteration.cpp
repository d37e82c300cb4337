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
  return check.passes && !check.ClassRefused() && mass <= massselect;
}

void Sweep(Console& con, const SectionTable& sections, const EvaluateRowFn& evaluate,
           Selection& sel, std::array<bool, kRows>& class4refused) {
  for (int j = 0; j < kRows; ++j) {
    RowCheck check = evaluate(j);
    class4refused[j] = check.ClassRefused();
    if (Accepted(check, sections[j].mass, sel.massselect)) {
      sel.sectionselect = j;
      sel.massselect = sections[j].mass;
    }
    const Section& s = sections[sel.sectionselect];
    con.Print("\n\nSection selected = W%lfx%lf\n\n", s.nominaldepth, s.mass);
  }
}

RowCheck FinalBlock(Console& con, const SectionTable& sections, const EvaluateRowFn& evaluate,
                int chosen, bool class4refused) {
  const Section& s = sections[chosen];
  con.Print("\n\nFinal Section chosen is: W%lfx%lf\n", s.nominaldepth, s.mass);
  if (class4refused) con.Line("\n\nWarning CLASS 4 CHOSEN!\n");
  RowCheck check = evaluate(chosen);
  // Reached when no row was ever accepted, when the selection fails under
  // the refined K and nothing lighter passed, or when the report of the
  // chosen row shows a FAIL that did not decide the selection.
  if (!(check.passes && !check.ClassRefused()) || check.reportedfail) {
    con.Line("\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n");
  }
  return check;
}

}  // namespace

IterationResult DesignIteration(Console& con, const SectionTable& sections,
                                const EvaluateRowFn& evaluate, const RefineKFn& refine,
                                int maxsweeps) {
  IterationResult result;
  Selection sel;
  std::array<bool, kRows> class4refused{};
  for (;;) {
    if (maxsweeps > 0 && result.sweeps == maxsweeps) {
      result.converged = false;
      return result;
    }
    Sweep(con, sections, evaluate, sel, class4refused);
    ++result.sweeps;
    if (sel.sectionselect == sel.sectionselectholder || !refine) {
      result.chosen = sel.sectionselect;
      result.final = FinalBlock(con, sections, evaluate, sel.sectionselect,
                 class4refused[sel.sectionselect]);
      return result;
    }
    bool newsweep = refine(sel.sectionselect);
    sel.sectionselectholder = sel.sectionselect;
    con.Pause();
    if (!newsweep) return result;
  }
}

void PreliminaryK(Console& con, Member member, Framing& framing) {
  PreliminaryAnswer p = PreliminaryK(con, member);
  framing.select = p.select;
  framing.K = p.K;
}

IterationResult DesignIteration(Console& con, const SectionTable& sections,
                                const EvaluateRowFn& evaluate, Member member, Framing& framing,
                                int maxsweeps) {
  return DesignIteration(con, sections, evaluate, [&](int sectionselect) {
    RefineInput in{sections,       sectionselect,     framing.L,       framing.Lu,
                   framing.select, framing.ownlength, framing.Kformula};
    framing.K = RefineK(con, member, in, framing.rows, framing.K);
    // Every refinement works with members the user named, so a sweep always
    // follows, also where no case applied and K stayed as it was.
    return true;
  }, maxsweeps);
}

}  // namespace quelt
