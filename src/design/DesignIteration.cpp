#include "design/DesignIteration.h"

#include <cmath>
#include <utility>

#include "console/BlockConsole.h"
#include "design/PrunedSweep.h"

namespace quelt {

namespace {

constexpr int kNoSelection = -1;

struct Selection {  // the lightest accepted row so far; kept across sweeps
  double massselect = 10000;
  int sectionselect = 0;
  // The first sweep is compared with no selection at all, so that a first
  // sweep that ends on row 0 is refined like any other.
  int sectionselectholder = kNoSelection;
};

struct Search {  // the state of one design's search
  Search(int rows, const Pool& pool)
      : pool(pool), checks(rows, RowCheck{0, false}), excluded(rows, false) {
    sel.sectionselect = pool.first;
  }
  const Pool& pool;
  Selection sel;
  std::vector<RowCheck> checks;  // each row's evaluation in the last sweep
  std::vector<bool> excluded;    // failed under the K refined from them: never accepted again
  std::vector<int> ended;        // the rows that ended a sweep since the start or the last restart
  int kept = kNoSelection;       // held against the rows of its mass in the next sweep
};

bool Accepted(const RowCheck& check, double mass, double massselect) {
  // Equal mass is accepted, so among equal masses the later row wins.
  return check.Passes() && mass <= massselect;
}

// The selection's line follows every row, and most rows keep the selection
// before them: its text is printed when the selection changes and written
// again while it holds.
class SelectionLine {
 public:
  void Show(Console& con, const SectionTable& sections, int row) {
    if (con.Discards()) return;
    if (row != row_) {
      const Section& s = sections[row];
      text_.Clear();
      text_.Print("\n\nSection selected = W%lfx%lf\n\n", s.nominaldepth, s.mass);
      row_ = row;
    }
    con.Write(text_.text());
  }

 private:
  BlockConsole text_;
  int row_ = -1;
};

// A row of the kept selection's mass would only take its turn again, each
// of the two chosen under the K of the other.
bool TakesTurns(const Search& search, int j, double mass, double keptmass) {
  return search.kept != kNoSelection && j != search.kept && mass == keptmass;
}

// A row outside the limits is no candidate: one line says why, in place of
// its checks.
void PrintLeftOut(Console& con, const Section& s, LeftOut why, const Candidates& c) {
  switch (why) {
    case LeftOut::Deep:
      con.Print("W%lfx%lf left out: d = %lf mm > %lf mm\n", s.nominaldepth, s.mass, s.d,
                *c.maxdepth);
      return;
    case LeftOut::Shallow:
      con.Print("W%lfx%lf left out: d = %lf mm < %lf mm\n", s.nominaldepth, s.mass, s.d,
                *c.mindepth);
      return;
    case LeftOut::Wide:
      con.Print("W%lfx%lf left out: b = %lf mm > %lf mm\n", s.nominaldepth, s.mass, s.b,
                *c.maxwidth);
      return;
    case LeftOut::Unlisted:
      con.Print("W%lfx%lf left out: not in the list of sections\n", s.nominaldepth, s.mass);
      return;
    case LeftOut::Within:
      return;
  }
}

// The evaluation of a row left out: it prints its line and passes nothing.
RowCheck LeftOutRow(Console& con, const Section& s, const Pool& pool, int j) {
  RowCheck check{0, false};
  check.leftout = pool.Of(j);
  PrintLeftOut(con, s, check.leftout, pool.candidates);
  return check;
}

// Where a sweep stops early, a row left out is no candidate either: the
// necessary condition rules it out, and its evaluation, should it be asked
// for, is its line and no pass. Without limits the design's own are used.
struct Within {
  Within(Console& con, const SectionTable& sections, const EvaluateRowFn& own,
         const MayPassFn& ownmaypass, const Pool& pool) {
    if (!pool.Limited()) {
      evaluate = own;
      maypass = ownmaypass;
      return;
    }
    evaluate = [&con, &sections, &own, &pool](int j, CheckList* checks) {
      if (pool.Of(j) != LeftOut::Within) return LeftOutRow(con, sections[j], pool, j);
      return own(j, checks);
    };
    maypass = [&ownmaypass, &pool](int j) {
      return pool.Of(j) == LeftOut::Within && (!ownmaypass || ownmaypass(j));
    };
  }
  EvaluateRowFn evaluate;
  MayPassFn maypass;
};

/// Returns true when the sweep accepted a row.
bool Sweep(Console& con, const SectionTable& sections, const EvaluateRowFn& evaluate,
           Search& search) {
  Selection& sel = search.sel;
  const int rows = static_cast<int>(sections.size());
  const double keptmass = sel.massselect;
  bool accepted = false;
  SelectionLine line;
  for (int j = 0; j < rows; ++j) {
    const bool within = search.pool.Of(j) == LeftOut::Within;
    RowCheck check = within ? evaluate(j, nullptr) : LeftOutRow(con, sections[j], search.pool, j);
    search.checks[j] = check;
    double mass = sections[j].mass;
    if (!search.excluded[j] && Accepted(check, mass, sel.massselect) &&
        !TakesTurns(search, j, mass, keptmass)) {
      sel.sectionselect = j;
      sel.massselect = mass;
      accepted = true;
    }
    line.Show(con, sections, sel.sectionselect);
  }
  return accepted;
}

// A first sweep that accepted nothing keeps the start value, row 0, and the
// final block follows at once; every other sweep holds when it ends on the
// selection of the sweep before.
bool Held(const Selection& sel, bool accepted) {
  if (sel.sectionselectholder == kNoSelection) return !accepted;
  return sel.sectionselect == sel.sectionselectholder;
}

// A selection that differs from the last but already ended an earlier sweep
// has come round again: rows of equal mass are taking turns, each the
// lightest under the K refined from the other. The next sweep keeps it.
void KeepIfSelectedBefore(Console& con, const SectionTable& sections, Search& search) {
  const int selected = search.sel.sectionselect;
  bool before = false;
  for (int row : search.ended) before = before || row == selected;
  search.ended.push_back(selected);
  if (!before) return;
  const Section& s = sections[selected];
  con.Print(
      "\n\nSection W%lfx%lf was selected before: the next search keeps it against sections of "
      "the same mass.\n",
      s.nominaldepth, s.mass);
  search.kept = selected;
}

// Called where the selection held through the sweep, so this sweep's K was
// refined from the selected row itself. If that row fails under it, the
// lightness kept from the earlier K no longer means anything: a search
// from the first section can find a passing row, heavier or not.
bool MustSearchAgain(const Search& search) {
  const int selected = search.sel.sectionselect;
  if (search.excluded[selected] || search.checks[selected].Passes()) return false;
  const int rows = static_cast<int>(search.checks.size());
  for (int j = 0; j < rows; ++j) {
    if (j != selected && !search.excluded[j] && search.checks[j].Passes()) return true;
  }
  return false;
}

void SearchAgain(Console& con, const SectionTable& sections, double K, Search& search) {
  Selection& sel = search.sel;
  const Section& s = sections[sel.sectionselect];
  con.Print(
      "\n\nSection W%lfx%lf does not pass with K = %lf: searching again from the first section.\n",
      s.nominaldepth, s.mass, K);
  con.Pause();
  search.excluded[sel.sectionselect] = true;
  search.ended.clear();
  // The holder keeps the failed row, so the new selection differs from it
  // and the new sweep is followed by a refinement.
  sel.massselect = 10000;
  sel.sectionselect = search.pool.first;
}

// The sweep and the restart's question of a search that stops where it
// knows the answer; the selection is changed as Sweep changes it.
bool Sweep(PrunedRows& rows, Search& search) {
  Selection& sel = search.sel;
  int j = PrunedSweep(rows, search.excluded, {sel.sectionselect, sel.massselect, search.kept});
  if (j < 0) return false;
  sel.sectionselect = j;
  sel.massselect = rows.mass(j);
  return true;
}

bool MustSearchAgain(PrunedRows& rows, const Search& search) {
  const int selected = search.sel.sectionselect;
  if (search.excluded[selected] || search.checks[selected].Passes()) return false;
  return AnyOtherPasses(rows, search.excluded, selected);
}

RowCheck FinalBlock(Console& con, const SectionTable& sections, const EvaluateRowFn& evaluate,
                    int chosen, bool class4refused, const std::function<std::optional<double>()>& K,
                    CheckList& checks, const std::function<void(int)>* setK = nullptr,
                    bool checked = false) {
  const Section& s = sections[chosen];
  if (checked) {
    con.Print("\n\nSection checked is: W%lfx%lf\n", s.nominaldepth, s.mass);
  } else {
    con.Print("\n\nFinal Section chosen is: W%lfx%lf\n", s.nominaldepth, s.mass);
  }
  if (class4refused) con.Line("\n\nWarning CLASS 4 CHOSEN!\n");
  if (setK) (*setK)(chosen);
  // The checks of this evaluation alone are kept: the chosen section's.
  checks.reserve(32);
  RowCheck check = evaluate(chosen, &checks);
  // A K or a ratio that is not a number says nothing of the member, whatever
  // the checks made of it.
  if (NotFinite(check, K())) check.passes = false;
  // Reached when no row was ever accepted, when the selection fails under
  // the refined K and no other row passes, or when the report of the
  // chosen row shows a FAIL that did not decide the selection.
  if (!check.Passes() || check.reportedfail) {
    con.Line("\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n");
  }
  return check;
}

// A named section is checked alone: the final block on its row, the class
// warning where its own class refuses it, as the search would.
IterationResult CheckNamed(Console& con, const SectionTable& sections,
                           const EvaluateRowFn& evaluate, const CurrentKFn& K, bool hasK, int row,
                           bool class4, const std::function<void(int)>* setK) {
  IterationResult result;
  result.checked = true;
  result.sweeps = 0;
  result.chosen = row;
  result.final = FinalBlock(
      con, sections, evaluate, row, class4,
      [&] { return hasK ? std::optional<double>(K()) : std::nullopt; }, result.checks, setK,
      true);
  return result;
}

}  // namespace

Pool PoolOf(const SectionTable& sections, const Candidates& candidates) {
  Pool pool;
  pool.candidates = candidates;
  if (candidates.section) {
    pool.checked = RowOf(sections, *candidates.section);
    if (pool.checked) return pool;
  }
  if (!candidates.Limited()) return pool;
  const int rows = static_cast<int>(sections.size());
  pool.leftout.resize(rows);
  pool.first = -1;
  for (int j = 0; j < rows; ++j) {
    pool.leftout[j] = LeftOutBy(sections[j], candidates);
    if (pool.first < 0 && pool.leftout[j] == LeftOut::Within) pool.first = j;
  }
  pool.none = pool.first < 0;
  if (pool.none) pool.first = 0;
  return pool;
}

void AnnounceCheck(Console& con, const SectionTable& sections, const Pool& pool) {
  if (!pool.checked) return;
  const Section& s = sections[*pool.checked];
  con.Print("Checking W%lfx%lf: no search.\n", s.nominaldepth, s.mass);
}

const char* NotFinite(const RowCheck& check, std::optional<double> K) {
  if (K && !std::isfinite(*K)) return "K";
  // A class-4 row has no ratio to stand on.
  if (check.shapeclass != 4 && !std::isfinite(check.ratio)) return "ratio";
  return nullptr;
}

IterationResult DesignIteration(Console& con, const SectionTable& sections,
                                const EvaluateRowFn& evaluate, const RefineKFn& refine,
                                const CurrentKFn& K, int maxsweeps, const MayPassFn& maypass,
                                const Pool& pool) {
  if (pool.checked) {
    // K depends on the named section alone: one refinement from it settles it.
    if (refine) {
      refine(*pool.checked);
      con.Pause();
    }
    return CheckNamed(con, sections, evaluate, K, static_cast<bool>(refine), *pool.checked,
                      pool.class4, nullptr);
  }
  Search search(static_cast<int>(sections.size()), pool);
  Selection& sel = search.sel;
  IterationResult result;
  result.limited = pool.Limited();
  Within within(con, sections, evaluate, maypass, pool);
  std::optional<PrunedRows> pruned;
  if (con.Prunes()) pruned.emplace(sections, within.evaluate, within.maypass, search.checks);
  for (;;) {
    const double sweepK = K();
    // Under a K that is no number a beam's Mr comes from the row evaluated
    // before: the rows a search that stops early leaves out would count.
    if (pruned && refine && !std::isfinite(sweepK)) {
      result.exact = false;
      break;
    }
    const bool accepted = pruned ? Sweep(*pruned, search) : Sweep(con, sections, evaluate, search);
    search.kept = kNoSelection;
    ++result.sweeps;
    result.chosen = sel.sectionselect;
    const bool held = Held(sel, accepted) || !refine;
    const bool again =
        held && (pruned ? MustSearchAgain(*pruned, search) : MustSearchAgain(search));
    const bool limit = maxsweeps > 0 && result.sweeps >= maxsweeps;
    result.history.push_back(SweepRecord{sweepK, sel.sectionselect, again && !limit});
    if (held && !again) {
      result.final = FinalBlock(con, sections, evaluate, sel.sectionselect,
                                search.checks[sel.sectionselect].ClassRefused(),
                                [&] { return refine ? std::optional<double>(K()) : std::nullopt; },
                                result.checks);
      result.lastsweep = std::move(search.checks);
      result.excluded = std::move(search.excluded);
      return result;
    }
    if (limit) break;
    if (again) {
      SearchAgain(con, sections, sweepK, search);
      continue;
    }
    KeepIfSelectedBefore(con, sections, search);
    bool newsweep = refine(sel.sectionselect);
    sel.sectionselectholder = sel.sectionselect;
    con.Pause();
    if (!newsweep) break;
  }
  result.converged = false;
  return result;
}

IterationResult OwnKIteration(Console& con, const SectionTable& sections,
                              const EvaluateRowFn& evaluate, const std::function<void(int j)>& setK,
                              const CurrentKFn& K, const MayPassFn& maypass, const Pool& pool) {
  if (pool.checked) {
    return CheckNamed(con, sections, evaluate, K, true, *pool.checked, pool.class4, &setK);
  }
  Search search(static_cast<int>(sections.size()), pool);
  Selection& sel = search.sel;
  const int rows = static_cast<int>(sections.size());
  SelectionLine line;
  const bool prunes = con.Prunes();
  if (prunes) {
    Within within(con, sections, evaluate, maypass, pool);
    PrunedRows pruned(sections, within.evaluate, within.maypass, search.checks);
    int j = PrunedOwnKSweep(pruned, setK, sel.massselect, pool.first);
    if (j >= 0) sel.sectionselect = j;
  }
  for (int j = 0; j < rows && !prunes; ++j) {
    // A row left out has no K of its own to print: its line stands alone.
    RowCheck check{0, false};
    if (pool.Of(j) == LeftOut::Within) {
      setK(j);
      check = evaluate(j, nullptr);
    } else {
      check = LeftOutRow(con, sections[j], pool, j);
    }
    search.checks[j] = check;
    if (Accepted(check, sections[j].mass, sel.massselect)) {
      sel.sectionselect = j;
      sel.massselect = sections[j].mass;
    }
    line.Show(con, sections, sel.sectionselect);
  }
  IterationResult result;
  result.limited = pool.Limited();
  result.sweeps = 1;
  result.chosen = sel.sectionselect;
  result.final = FinalBlock(
      con, sections, evaluate, sel.sectionselect, search.checks[sel.sectionselect].ClassRefused(),
      [&] { return std::optional<double>(K()); }, result.checks, &setK);
  result.history.push_back(SweepRecord{K(), sel.sectionselect, false});
  result.lastsweep = std::move(search.checks);
  result.excluded = std::move(search.excluded);
  return result;
}

const char kFrameNotBraced[] =
    "Frame not braced: K = 1, and Mf must include the second-order (sway) effects from the "
    "frame's analysis.";

void FrameUnder(const Rules& rules, double L, double Lu, int maxsweeps, Framing& framing) {
  framing.stiffnesslength = rules.stiffnesslength;
  framing.Kformula = rules.Kformula;
  framing.Ksearch = rules.Ksearch;
  framing.L = L;
  framing.Lu = Lu;
  framing.maxsweeps = maxsweeps;
}

void StartFraming(Member member, int ends, Framing& framing) {
  framing.select = ends;
  framing.K = PreliminaryKOf(member, ends);
}

double RefineK(Console& con, Member member, const RefineInput& in, FramingSource& source,
               AdjoiningRows& rows, double K) {
  FramingAnswers a = source.Framing(member, rows);
  std::optional<double> refined = RefinedK(member, in, a);
  if (!refined) return K;
  con.Print("K = %lf\n\n", *refined);
  return *refined;
}

namespace {

// The framing source of a search, keeping each answer it gives in `taken`.
class KeptFraming : public FramingSource {
 public:
  KeptFraming(FramingSource& source, std::vector<FramingAnswers>& taken)
      : source_(source), taken_(taken) {}
  FramingAnswers Framing(Member member, AdjoiningRows& rows) override {
    taken_.push_back(source_.Framing(member, rows));
    return taken_.back();
  }

 private:
  FramingSource& source_;
  std::vector<FramingAnswers>& taken_;
};

RefineInput OwnKInput(const SectionTable& sections, const Framing& framing, int row) {
  return RefineInput{sections,       row, framing.L, framing.Lu, framing.select,
                     framing.stiffnesslength, framing.Kformula};
}

}  // namespace

bool AskOwnKFraming(Console& con, const SectionTable& sections, Member member,
                    FramingSource& source, Framing& framing) {
  // Called for a braced member: an unbraced one takes K = 1 instead.
  if (framing.Ksearch != KSearch::OwnK || !AsksFraming(framing.Ksearch, framing.select, true)) {
    return false;
  }
  framing.answers = KeptFraming(source, framing.taken).Framing(member, framing.rows);
  // The cases turn on the answers alone, so row 0 tells for every row.
  if (ColumnK(OwnKInput(sections, framing, 0), framing.answers, member == Member::BeamColumn)) {
    framing.source = KSource::Framed;
  } else {
    framing.source = KSource::NoCase;
    con.Print("No case applies to these support answers: K = %lf for every section.\n", framing.K);
  }
  return true;
}

void FrameNotBraced(Console& con, Framing& framing) {
  framing.source = KSource::Sway;
  framing.K = 1;
  con.Print("\n%s\n", kFrameNotBraced);
}

std::optional<FramedK> OwnKOf(const SectionTable& sections, Member member, const Framing& framing,
                              int row) {
  if (framing.Ksearch != KSearch::OwnK || framing.source != KSource::Framed) return std::nullopt;
  return ColumnK(OwnKInput(sections, framing, row), framing.answers, member == Member::BeamColumn);
}

IterationResult DesignIteration(Console& con, const SectionTable& sections,
                                const EvaluateRowFn& evaluate, Member member, Framing& framing,
                                FramingSource& source, const MayPassFn& maypass,
                                const Pool& pool) {
  KeptFraming kept(source, framing.taken);
  auto refine = [&](int sectionselect) {
    RefineInput in{sections,       sectionselect,           framing.L,       framing.Lu,
                   framing.select, framing.stiffnesslength, framing.Kformula};
    framing.K = RefineK(con, member, in, kept, framing.rows, framing.K);
    // Every refinement works with members its framing source named, so a
    // sweep always follows, also where no case applied and K stayed as it was.
    return true;
  };
  if (framing.Ksearch == KSearch::OwnK) {
    auto setK = [&](int j) {
      if (framing.source != KSource::Framed) return;
      framing.K = OwnKOf(sections, member, framing, j)->K;
      con.Print("K = %lf\n", framing.K);
    };
    return OwnKIteration(con, sections, evaluate, setK, [&] { return framing.K; }, maypass,
                         pool);
  }
  return DesignIteration(con, sections, evaluate, refine, [&] { return framing.K; },
                         framing.maxsweeps, maypass, pool);
}

}  // namespace quelt
