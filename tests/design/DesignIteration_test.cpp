#include "design/DesignIteration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "TestCatalogue.h"
#include "TestText.h"
#include "console/MemoryConsole.h"
#include "dialogue/Dialogue.h"

namespace quelt {

namespace {

using Checks = std::array<RowCheck, 203>;  // what every row gives under one K
using Events = std::vector<std::string>;

// The fixture catalogue with each row's index as its nominal depth, so that a
// printed designation names its row. All rows weigh 95 kg/m until a test
// changes them.
SectionTable NumberedCatalogue() {
  SectionTable sections = TestCatalogue();
  for (int j = 0; j < 203; ++j) sections[j].nominaldepth = j;
  return sections;
}

Checks AllFail(int shapeclass = 1) {
  Checks checks;
  checks.fill(RowCheck{shapeclass, false});
  return checks;
}

Checks AllPass() {
  Checks checks;
  checks.fill(RowCheck{1, true});
  return checks;
}

std::string Format(const char* format, double nominaldepth, double mass) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, nominaldepth, mass);
  return buffer;
}

std::string SearchAgainLine(const Section& s, double K) {
  char buffer[160];
  std::snprintf(
      buffer, sizeof buffer,
      "\n\nSection W%lfx%lf does not pass with K = %lf: searching again from the first section.\n",
      s.nominaldepth, s.mass, K);
  return buffer;
}

// Turns the report into a list of events, matching each piece byte for byte
// against the lines the iteration prints and the markers of the scripted
// evaluation and refinement. Anything else ends the list with "unexpected".
Events Transcript(const std::string& output, const SectionTable& sections) {
  std::vector<std::pair<std::string, std::string>> pieces = {
      {"\n\nWarning CLASS 4 CHOSEN!\n\n", "class 4 warning"},
      {"\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n\n", "fails warning"},
      {"Press any key to continue . . . \n", "pause"},
  };
  for (int j = 0; j < 203; ++j) {
    const Section& s = sections[j];
    std::string r = std::to_string(j);
    pieces.emplace_back(Format("\n\nSection selected = W%lfx%lf\n\n", s.nominaldepth, s.mass),
                        "selected " + r);
    pieces.emplace_back(Format("\n\nFinal Section chosen is: W%lfx%lf\n", s.nominaldepth, s.mass),
                        "final " + r);
    pieces.emplace_back("[evaluate " + r + "]\n", "evaluate " + r);
    pieces.emplace_back("[refine " + r + "]\n", "refine " + r);
    pieces.emplace_back(Format("\n\nSection W%lfx%lf was selected before: the next search keeps "
                               "it against sections of the same mass.\n",
                               s.nominaldepth, s.mass),
                        "kept " + r);
    for (int n = 0; n <= 10; ++n) {  // the scripted K is 1 + the refinements so far
      pieces.emplace_back(SearchAgainLine(s, 1 + n), "again " + r + " K " + std::to_string(1 + n));
    }
  }
  Events events;
  std::size_t pos = 0;
  while (pos < output.size()) {
    bool matched = false;
    for (const auto& piece : pieces) {
      if (output.compare(pos, piece.first.size(), piece.first) == 0) {
        events.push_back(piece.second);
        pos += piece.first.size();
        matched = true;
        break;
      }
    }
    if (!matched) {
      events.push_back("unexpected: " + output.substr(pos, 60));
      break;
    }
  }
  return events;
}

// One sweep that starts with `start` selected and accepts the rows `accepted`.
Events Sweep(int start, const std::vector<int>& accepted) {
  Events events;
  int selected = start;
  std::size_t next = 0;
  for (int j = 0; j < 203; ++j) {
    events.push_back("evaluate " + std::to_string(j));
    if (next < accepted.size() && accepted[next] == j) {
      selected = j;
      ++next;
    }
    events.push_back("selected " + std::to_string(selected));
  }
  return events;
}

Events operator+(Events a, const Events& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Scripted {
  Events events;
  std::string output;
  int refinecalls = 0;
  IterationResult result;
};

// Runs the iteration with a scripted design: under the n-th K (n = RefineK
// calls so far, K = 1 + n) row j gives checks[n][j] (the last table once they
// run out), and the n-th refinement answers refine[n] (a new sweep once they
// run out).
Scripted RunScripted(const SectionTable& sections, const std::vector<Checks>& checks,
                     const std::vector<bool>& refine = {}, int maxsweeps = 0) {
  MemoryConsole con("");
  Scripted run;
  auto EvaluateRow = [&](int j, CheckList*) {
    con.Print("[evaluate %d]\n", j);
    std::size_t n = std::min<std::size_t>(run.refinecalls, checks.size() - 1);
    return checks[n][j];
  };
  auto RefineK = [&](int sectionselect) {
    con.Print("[refine %d]\n", sectionselect);
    std::size_t n = run.refinecalls++;
    // None of these scripts needs more than a few sweeps: end a search that
    // would never settle instead of hanging the test.
    if (n >= 10) {
      ADD_FAILURE() << "the search did not settle after 10 refinements";
      return false;
    }
    return n < refine.size() ? static_cast<bool>(refine[n]) : true;
  };
  run.result = DesignIteration(
      con, sections, EvaluateRow, RefineK, [&] { return 1.0 + run.refinecalls; }, maxsweeps);
  run.output = con.output();
  run.events = Transcript(run.output, sections);
  return run;
}

}  // namespace

TEST(DesignIteration, ConvergesWhenTwoSweepsInARowEndOnTheSameRow) {
  SectionTable sections = NumberedCatalogue();
  Checks checks = AllFail();
  checks[50] = RowCheck{2, true};
  Scripted run = RunScripted(sections, {checks});

  // Row 0 is named until row 50 is accepted; the refinement runs once, with
  // the pause after it; the second sweep starts again at row 0, keeps row 50
  // and the final block names it and evaluates it once more.
  Events expected = Sweep(0, {50}) + Events{"refine 50", "pause"} + Sweep(50, {50}) +
                    Events{"final 50", "evaluate 50"};
  EXPECT_EQ(expected, run.events);
  EXPECT_EQ(1, run.refinecalls);
  EXPECT_EQ(2 * 203, Count(run.output, "Section selected"));
  EXPECT_EQ("\n\nFinal Section chosen is: W50.000000x95.000000\n[evaluate 50]\n",
            run.output.substr(run.output.rfind("\n\nFinal")));
}

TEST(DesignIteration, AcceptsOnlyPassingRowsOfClass3OrLessNoHeavierThanTheSelection) {
  struct Row {
    int j;
    double mass;
    RowCheck check;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;  // every other row fails
    std::vector<int> accepted;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"equal masses: the later row wins", {{10, 95, {1, true}}, {20, 95, {1, true}}}, {10, 20}},
      {"a heavier row after a lighter one is passed over",
       {{10, 50, {2, true}}, {20, 60, {1, true}}, {30, 40, {3, true}}},
       {10, 30}},
      {"class 4 is never accepted, even when its checks pass",
       {{10, 50, {4, true}}, {20, 60, {3, true}}, {30, 40, {4, true}}},
       {20}},
      {"a lighter failing row is passed over", {{10, 50, {1, false}}, {20, 60, {1, true}}}, {20}},
      {"a mass that is not a number is never accepted",
       {{10, nan, {1, true}}, {20, 60, {1, true}}, {30, nan, {1, true}}},
       {20}},
      {"the start mass of 10000 kg/m is itself accepted",
       {{10, 10000.5, {1, true}}, {20, 10000, {1, true}}},
       {20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionTable sections = NumberedCatalogue();
    Checks checks = AllFail();
    for (const Row& row : c.rows) {
      sections[row.j].mass = row.mass;
      checks[row.j] = row.check;
    }
    Scripted run = RunScripted(sections, {checks}, {false});
    Events expected = Sweep(0, c.accepted) +
                      Events{"refine " + std::to_string(c.accepted.back()), "pause"};
    EXPECT_EQ(expected, run.events);
  }
}

TEST(DesignIteration, EqualMassesGiveTheLaterRowInEverySweep) {
  SectionTable sections = NumberedCatalogue();
  Checks checks = AllFail();
  checks[10] = RowCheck{1, true};
  checks[20] = RowCheck{1, true};
  Scripted run = RunScripted(sections, {checks});
  Events expected = Sweep(0, {10, 20}) + Events{"refine 20", "pause"} +
                    Sweep(20, {10, 20}) + Events{"final 20", "evaluate 20"};
  EXPECT_EQ(expected, run.events);
}

TEST(DesignIteration, AFirstSweepThatAcceptsRowZeroIsRefinedLikeAnyOther) {
  // Row 0 is the lightest passing row under the preliminary K. The first
  // sweep is compared with no selection, so K is refined from row 0 and a
  // second sweep checks it under that K before any final block.
  struct Case {
    const char* name;
    std::vector<Checks> checks;
    Events tail;  // after the first refinement
  };
  Checks fromrow0 = AllPass();  // under the K refined from row 0 it fails
  fromrow0[0] = RowCheck{1, false};
  const Case cases[] = {
      {"row 0 passes under its own K",
       {AllPass()},
       Sweep(0, {0}) + Events{"final 0", "evaluate 0"}},
      // The heavier row 1 passes: row 0 is dropped, row 1 taken and refined
      // from, and it holds under its own K.
      {"row 0 fails under its own K",
       {AllPass(), fromrow0},
       Sweep(0, {}) + Events{"again 0 K 2", "pause"} + Sweep(0, {1}) + Events{"refine 1", "pause"} +
           Sweep(1, {1}) + Events{"final 1", "evaluate 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionTable sections = NumberedCatalogue();
    sections[0].mass = 50;
    sections[1].mass = 60;
    for (int j = 2; j < 203; ++j) sections[j].mass = 70;  // passing, never the lightest
    Scripted run = RunScripted(sections, c.checks);
    Events expected = Sweep(0, {0}) + Events{"refine 0", "pause"} + c.tail;
    EXPECT_EQ(expected, run.events);
    EXPECT_TRUE(run.result.converged);
    EXPECT_EQ(0, Count(run.output, "Warning"));
  }
}

TEST(DesignIteration, AChosenRowWhoseReportShowsAFailIsChosenWithAWarning) {
  // Row 40 passes the design's own checks but prints a FAIL that takes no
  // part in the selection (a beam-column slenderness of 200 or more): it is
  // still selected and chosen, and the final block warns after its report.
  SectionTable sections = NumberedCatalogue();
  sections[40].mass = 50;
  Checks checks = AllFail();
  checks[40] = RowCheck{1, true, true};
  Scripted run = RunScripted(sections, {checks});
  Events expected = Sweep(0, {40}) + Events{"refine 40", "pause"} + Sweep(40, {40}) +
                    Events{"final 40", "evaluate 40", "fails warning"};
  EXPECT_EQ(expected, run.events);
}

TEST(DesignIteration, ReportsRowZeroWithWarningsWhenNoRowIsAccepted) {
  struct Case {
    const char* name;
    RowCheck row0;
    Events tail;  // after the first sweep
  };
  const Case cases[] = {
      {"row 0 fails", {2, false}, {"final 0", "evaluate 0", "fails warning"}},
      {"row 0 fails and is class 4",
       {4, false},
       {"final 0", "class 4 warning", "evaluate 0", "fails warning"}},
      {"row 0 passes its checks but is class 4",
       {4, true},
       {"final 0", "class 4 warning", "evaluate 0", "fails warning"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionTable sections = NumberedCatalogue();
    Checks checks = AllFail();
    checks[0] = c.row0;
    checks[7] = RowCheck{4, true};  // a passing class-4 row further down changes nothing
    Scripted run = RunScripted(sections, {checks});
    EXPECT_EQ(Sweep(0, {}) + c.tail, run.events);
    EXPECT_EQ(0, run.refinecalls);
  }

  // The order of the closing lines, byte for byte.
  SectionTable sections = NumberedCatalogue();
  Checks checks = AllFail(4);
  Scripted run = RunScripted(sections, {checks});
  const std::string tail =
      "\n\nFinal Section chosen is: W0.000000x95.000000\n"
      "\n\nWarning CLASS 4 CHOSEN!\n\n"
      "[evaluate 0]\n"
      "\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n\n";
  ASSERT_GE(run.output.size(), tail.size());
  EXPECT_EQ(tail, run.output.substr(run.output.size() - tail.size()));
}

TEST(DesignIteration, ARefinementThatEndsTheDesignStopsAfterThePause) {
  SectionTable sections = NumberedCatalogue();
  Checks checks = AllFail();
  checks[10] = RowCheck{1, true};
  Scripted run = RunScripted(sections, {checks}, {false});
  Events expected = Sweep(0, {10}) + Events{"refine 10", "pause"};
  EXPECT_EQ(expected, run.events);
  EXPECT_EQ(0, Count(run.output, "Final Section chosen"));
  EXPECT_FALSE(run.result.converged);
  EXPECT_EQ(1, run.result.sweeps);
}

namespace {

// Rows 10 (50 kg/m) and 20 (60 kg/m) pass under the first K; under the K
// refined from row 10 only row 20 does.
struct FailsUnderItsOwnK {
  SectionTable sections = NumberedCatalogue();
  Checks first = AllFail();
  Checks refined = AllFail();
  FailsUnderItsOwnK() {
    sections[10].mass = 50;
    sections[20].mass = 60;
    first[10] = RowCheck{1, true};
    first[20] = RowCheck{1, true};
    refined[20] = RowCheck{1, true};
  }
};

}  // namespace

TEST(DesignIteration, ASelectionFailingUnderItsOwnKIsDroppedAndTheSearchStartsAgain) {
  FailsUnderItsOwnK f;
  Scripted run = RunScripted(f.sections, {f.first, f.refined});
  // The second sweep keeps row 10, which fails under the K refined from it:
  // the restart line with that K, the pause, and a sweep from row 0 with the
  // same K, naming row 0 until row 20 is accepted. Row 20 then differs from
  // the kept row 10, so a refinement follows, and the fourth sweep keeps it.
  Events expected = Sweep(0, {10}) + Events{"refine 10", "pause"} + Sweep(10, {}) +
                    Events{"again 10 K 2", "pause"} + Sweep(0, {20}) +
                    Events{"refine 20", "pause"} + Sweep(20, {20}) +
                    Events{"final 20", "evaluate 20"};
  EXPECT_EQ(expected, run.events);
  EXPECT_EQ(1, Count(run.output,
                     "\n\nSection W10.000000x50.000000 does not pass with K = "
                     "2.000000: searching again from the first section.\n"));
  EXPECT_EQ(0, Count(run.output, "Warning"));

  const IterationResult& r = run.result;
  EXPECT_TRUE(r.converged);
  EXPECT_EQ(20, r.chosen);
  EXPECT_TRUE(r.final.passes);
  EXPECT_EQ(4, r.sweeps);
  ASSERT_EQ(4u, r.history.size());
  const double K[] = {1, 2, 2, 3};  // the restart keeps the K of the sweep it follows
  const int selected[] = {10, 10, 20, 20};
  const bool restarted[] = {false, true, false, false};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(K[n], r.history[n].K);
    EXPECT_EQ(selected[n], r.history[n].selected);
    EXPECT_EQ(restarted[n], r.history[n].restarted);
  }
}

TEST(DesignIteration, ADroppedRowIsEvaluatedInEverySweepButNeverAcceptedAgain) {
  // Under the K refined from row 20 the lighter row 10 passes again. Taken,
  // it would be refined into failing once more, and so on without end; as it
  // was dropped, row 20 is kept and chosen.
  FailsUnderItsOwnK f;
  Checks fromrow20 = f.first;
  Scripted run = RunScripted(f.sections, {f.first, f.refined, fromrow20});
  Events expected = Sweep(0, {10}) + Events{"refine 10", "pause"} + Sweep(10, {}) +
                    Events{"again 10 K 2", "pause"} + Sweep(0, {20}) +
                    Events{"refine 20", "pause"} + Sweep(20, {20}) +
                    Events{"final 20", "evaluate 20"};
  EXPECT_EQ(expected, run.events);  // "evaluate 10" in every sweep
  EXPECT_EQ(2, run.refinecalls);
}

TEST(DesignIteration, WithNoOtherPassingRowTheFailingSelectionIsChosenWithTheWarning) {
  struct Case {
    const char* name;
    std::vector<Checks> checks;
    Events tail;  // after the first refinement
  };
  FailsUnderItsOwnK f;
  Checks none = AllFail();  // under the K refined from row 10
  Checks class4 = AllFail();
  class4[20] = RowCheck{4, true};
  Checks reported = f.first;  // row 10 passes with a FAIL line that decides nothing
  reported[10] = RowCheck{1, true, true};
  Checks onlyrow10 = AllFail();  // under the K refined from row 20
  onlyrow10[10] = RowCheck{1, true};
  const Case cases[] = {
      {"no row passes",
       {f.first, none},
       Sweep(10, {}) + Events{"final 10", "evaluate 10", "fails warning"}},
      {"the only other passing row is class 4",
       {f.first, class4},
       Sweep(10, {}) + Events{"final 10", "evaluate 10", "fails warning"}},
      {"a FAIL line of the selection that decides nothing",
       {f.first, reported},
       Sweep(10, {10}) + Events{"final 10", "evaluate 10", "fails warning"}},
      {"the only other passing row was dropped",
       {f.first, f.refined, onlyrow10},
       Sweep(10, {}) + Events{"again 10 K 2", "pause"} + Sweep(0, {20}) +
           Events{"refine 20", "pause"} + Sweep(20, {}) +
           Events{"final 20", "evaluate 20", "fails warning"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scripted run = RunScripted(f.sections, c.checks);
    Events expected = Sweep(0, {10}) + Events{"refine 10", "pause"} + c.tail;
    EXPECT_EQ(expected, run.events);
    EXPECT_TRUE(run.result.converged);
    EXPECT_EQ(run.result.history.back().selected, run.result.chosen);
  }
}

TEST(DesignIteration, SearchesAgainAtMostOncePerRow) {
  // Every row passes except the one the current K was refined from, and each
  // row is lighter than the one before: the search takes the lightest row,
  // which its own K then fails, drops it and takes the next lighter one, until
  // row 0 alone is left. Its own K fails it too, and no row that was not
  // dropped passes: the final block reports it with the warning.
  SectionTable sections = NumberedCatalogue();
  const int rows = static_cast<int>(sections.size());
  for (int j = 0; j < rows; ++j) sections[j].mass = 1000 - j;
  MemoryConsole con("");
  int refinedfrom = -1;
  auto EvaluateRow = [&](int j, CheckList*) { return RowCheck{1, j != refinedfrom}; };
  int refinecalls = 0;
  auto RefineK = [&](int sectionselect) {
    refinedfrom = sectionselect;
    // One refinement per row is all this search needs; end one that cycles.
    if (++refinecalls > 2 * rows) {
      ADD_FAILURE() << "the search did not settle";
      return false;
    }
    return true;
  };
  IterationResult r =
      DesignIteration(con, sections, EvaluateRow, RefineK, [&] { return 1.0 + refinedfrom; });
  int restarts = 0;
  std::vector<int> dropped(rows, 0);
  for (const SweepRecord& sweep : r.history) {
    if (sweep.restarted) {
      ++restarts;
      ++dropped[sweep.selected];
    }
  }
  EXPECT_EQ(rows - 1, restarts);
  EXPECT_EQ(0, dropped[0]);
  EXPECT_EQ(std::vector<int>(rows - 1, 1), std::vector<int>(dropped.begin() + 1, dropped.end()));
  EXPECT_EQ(rows - 1, Count(con.output(), "searching again from the first section"));
  EXPECT_TRUE(r.converged);
  EXPECT_EQ(0, r.chosen);
  EXPECT_FALSE(r.final.passes);
  EXPECT_TRUE(EndsWith(con.output(), "\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n\n"));
}

TEST(DesignIteration, ASearchAgainThatAcceptsNothingEndsOnTheDroppedRow) {
  // Row 0 is taken under the K refined from row 10, and its own K fails it;
  // the only other row that passes then weighs more than the 10000 kg/m the
  // new search starts from. That search accepts nothing, so it names row 0,
  // the dropped row, as the kept selection: the final block reports it
  // instead of searching again without end (the limit only ends the test).
  SectionTable sections = NumberedCatalogue();
  sections[0].mass = 40;
  sections[10].mass = 50;
  sections[20].mass = 20000;
  Checks first = AllFail();
  first[10] = RowCheck{1, true};
  Checks fromrow10 = first;
  fromrow10[0] = RowCheck{1, true};
  Checks fromrow0 = AllFail();
  fromrow0[20] = RowCheck{1, true};
  Scripted run = RunScripted(sections, {first, fromrow10, fromrow0}, {}, 20);
  Events expected = Sweep(0, {10}) + Events{"refine 10", "pause"} + Sweep(10, {0}) +
                    Events{"refine 0", "pause"} + Sweep(0, {}) + Events{"again 0 K 3", "pause"} +
                    Sweep(0, {}) + Events{"final 0", "evaluate 0", "fails warning"};
  EXPECT_EQ(expected, run.events);
  EXPECT_TRUE(run.result.converged);
}

TEST(DesignIteration, ASelectionThatComesRoundAgainIsKeptAgainstRowsOfItsMass) {
  // Rows 10 and 20 weigh 50 kg/m. Under the preliminary K only row 10
  // passes; under the K refined from row 10 both pass and the later row 20
  // wins; under the K refined from row 20 it fails and row 10 passes. Row 10
  // then ends a sweep for the second time: the next sweep, under its K
  // again, does not accept row 20 of the same mass, and ends on row 10.
  SectionTable sections = NumberedCatalogue();
  sections[10].mass = 50;
  sections[20].mass = 50;
  sections[30].mass = 40;
  Checks first = AllFail();
  first[10] = RowCheck{1, true};
  Checks fromrow10 = first;
  fromrow10[20] = RowCheck{1, true};
  Checks fromrow20 = first;
  Checks lighter = fromrow10;  // row 30, of another mass, passes as well
  lighter[30] = RowCheck{1, true};
  Checks fromrow30 = AllFail();
  fromrow30[30] = RowCheck{1, true};
  Checks failing = fromrow10;  // row 10 fails under its own K
  failing[10] = RowCheck{1, false};
  struct Case {
    const char* name;
    std::vector<Checks> checks;  // from the K refined from row 10 the second time on
    Events tail;                 // after that refinement
    int sweeps;
  };
  const Case cases[] = {
      {"the kept row holds", {fromrow10}, Sweep(10, {10}) + Events{"final 10", "evaluate 10"}, 4},
      {"a lighter row is taken as always",
       {lighter, fromrow30},
       Sweep(10, {10, 30}) + Events{"refine 30", "pause"} + Sweep(30, {30}) +
           Events{"final 30", "evaluate 30"},
       5},
      // The restart rule holds for the kept row, and the keeping ends with
      // its sweep: the new search takes row 20.
      {"the kept row fails under its own K",
       {failing, fromrow20},
       Sweep(10, {}) + Events{"again 10 K 4", "pause"} + Sweep(0, {20}) +
           Events{"refine 20", "pause"} + Sweep(20, {}) +
           Events{"final 20", "evaluate 20", "fails warning"},
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Checks> checks = {first, fromrow10, fromrow20};
    checks.insert(checks.end(), c.checks.begin(), c.checks.end());
    Scripted run = RunScripted(sections, checks);
    Events expected = Sweep(0, {10}) + Events{"refine 10", "pause"} + Sweep(10, {20}) +
                      Events{"refine 20", "pause"} + Sweep(20, {10}) +
                      Events{"kept 10", "refine 10", "pause"} + c.tail;
    EXPECT_EQ(expected, run.events);
    EXPECT_TRUE(run.result.converged);
    EXPECT_EQ(c.sweeps, run.result.sweeps);
  }
}

TEST(DesignIteration, StopsWithoutAFinalBlockOnceTheSweepLimitIsReached) {
  struct Case {
    int maxsweeps;
    bool converged;
    Events expected;
  };
  FailsUnderItsOwnK f;
  const Events twosweeps = Sweep(0, {10}) + Events{"refine 10", "pause"} + Sweep(10, {});
  const Events foursweeps = twosweeps + Events{"again 10 K 2", "pause"} + Sweep(0, {20}) +
                            Events{"refine 20", "pause"} + Sweep(20, {20});
  const Case cases[] = {
      {1, false, Sweep(0, {10})},  // neither a refinement nor a restart follows
      {2, false, twosweeps},
      {4, true, foursweeps + Events{"final 20", "evaluate 20"}},  // the fourth sweep holds
      {0, true, foursweeps + Events{"final 20", "evaluate 20"}},  // no limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxsweeps);
    Scripted run = RunScripted(f.sections, {f.first, f.refined}, {}, c.maxsweeps);
    EXPECT_EQ(c.expected, run.events);
    EXPECT_EQ(c.converged, run.result.converged);
    EXPECT_EQ(c.maxsweeps == 0 ? 4 : c.maxsweeps, run.result.sweeps);
    EXPECT_EQ(static_cast<std::size_t>(run.result.sweeps), run.result.history.size());
    // A sweep the limit stops after was not followed by a restart.
    EXPECT_FALSE(run.result.history.back().restarted);
  }
}

TEST(DesignIteration, ReturnsTheFinalEvaluationOfTheChosenRow) {
  SectionTable sections = NumberedCatalogue();
  Checks checks = AllFail();
  checks[50] = RowCheck{2, true, false, "Cr", 0.75};
  Scripted run = RunScripted(sections, {checks});
  EXPECT_EQ(50, run.result.chosen);
  EXPECT_EQ(2, run.result.final.shapeclass);
  EXPECT_STREQ("Cr", run.result.final.governing);
  EXPECT_EQ(0.75, run.result.final.ratio);
  EXPECT_EQ(2, run.result.sweeps);
  ASSERT_EQ(2u, run.result.history.size());
  EXPECT_EQ(1.0, run.result.history[0].K);
  EXPECT_EQ(2.0, run.result.history[1].K);
}

TEST(DesignIteration, AFinalKOrRatioThatIsNotANumberDoesNotPass) {
  // Row 50 passes its own checks in every case; what the final block makes
  // of it depends on the numbers it stands on.
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  struct Case {
    const char* name;
    RowCheck row50;
    double K;     // the member's K in every sweep
    bool refine;  // false: a member without K (its K is no number)
    bool passes;
  };
  const Case cases[] = {
      {"finite", {1, true, false, "Cf/Cr", 0.9}, 0.65, true, true},
      {"ratio nan", {1, true, false, "Cf/Cr", nan}, 0.65, true, false},
      {"ratio inf", {2, true, false, "overall", inf}, 0.65, true, false},
      {"a class-4 row on its effective area has no ratio",
       {4, true, false, "", nan, true},
       0.65,
       true,
       true},
      {"K nan", {1, true, false, "Cf/Cr", 0.9}, nan, true, false},
      {"no K", {1, true, false, "Mf/Mr", 0.9}, nan, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionTable sections = NumberedCatalogue();
    MemoryConsole con("");
    auto EvaluateRow = [&](int j, CheckList*) { return j == 50 ? c.row50 : RowCheck{1, false}; };
    RefineKFn refine;
    if (c.refine) refine = [](int) { return true; };
    IterationResult r = DesignIteration(con, sections, EvaluateRow, refine, [&] { return c.K; });
    EXPECT_EQ(50, r.chosen);
    EXPECT_EQ(c.passes, r.final.passes);
    EXPECT_EQ(c.passes ? 0 : 1, Count(con.output(), "Warning CHOSEN SECTION DOES NOT PASS"));
  }
}

TEST(DesignIteration, TheFramingRecordsTheKOfEverySweep) {
  // Row 10 is the lightest passing row. The refinement from it asks both
  // beams (row 0, typed as its designation 0 x 95) and the support answer;
  // the second sweep keeps row 10 under the K it prints.
  SectionTable sections = NumberedCatalogue();
  sections[10].mass = 50;
  MemoryConsole con("0\n95\n2\n0\n95\n");
  Framing framing;
  framing.L = 3500;
  framing.Lu = 8000;
  framing.select = 4;
  framing.K = 0.65;
  auto EvaluateRow = [](int j, CheckList*) { return RowCheck{1, j == 10}; };
  TypedAnswers typed(con, sections);
  AskedFraming asked(con, typed);
  IterationResult r = DesignIteration(con, sections, EvaluateRow, Member::Column, framing, asked);
  EXPECT_TRUE(r.converged);
  EXPECT_EQ(10, r.chosen);
  ASSERT_EQ(2u, r.history.size());
  EXPECT_EQ(0.65, r.history[0].K);
  EXPECT_EQ(framing.K, r.history[1].K);
  EXPECT_NE(0.65, framing.K);
  char line[64];
  std::snprintf(line, sizeof line, "K = %lf\n\n", framing.K);
  EXPECT_TRUE(Contains(con.output(), line));
  EXPECT_EQ("", con.rest());
}

namespace {

// A framing source whose n-th answer (from 0) names rows 100 + n and 150 + n
// with support answer 2, and moves the lookups' start to them.
struct NumberedFraming : FramingSource {
  std::vector<FramingAnswers> given;
  FramingAnswers Framing(Member, AdjoiningRows& rows) override {
    int n = static_cast<int>(given.size());
    rows = AdjoiningRows{100 + n, 150 + n};
    given.push_back(FramingAnswers{rows, 2, 0});
    return given.back();
  }
};

bool SameAnswers(const std::vector<FramingAnswers>& a, const std::vector<FramingAnswers>& b) {
  auto same = [](const FramingAnswers& x, const FramingAnswers& y) {
    return x.rows.input3 == y.rows.input3 && x.rows.input6 == y.rows.input6 &&
           x.select2 == y.select2 && x.select3 == y.select3;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

}  // namespace

TEST(DesignIteration, TheFramingKeepsEveryAnswerOfItsSourceInTheOrderGiven) {
  // Sweep 1 selects row 10 (50 kg/m) and refines; from then on row 30 (40
  // kg/m) passes too, so sweep 2 selects it and refines again; sweep 3
  // keeps it: two answers, the first from row 10's refinement.
  SectionTable sections = NumberedCatalogue();
  sections[10].mass = 50;
  sections[30].mass = 40;
  NumberedFraming source;
  auto EvaluateRow = [&](int j, CheckList*) {
    return RowCheck{1, j == 10 || (j == 30 && !source.given.empty())};
  };
  MemoryConsole con("");
  Framing framing;
  framing.L = 3500;
  framing.Lu = 8000;
  StartFraming(Member::Column, 4, framing);
  IterationResult r = DesignIteration(con, sections, EvaluateRow, Member::Column, framing, source);
  EXPECT_EQ(30, r.chosen);
  ASSERT_EQ(2u, source.given.size());
  EXPECT_TRUE(SameAnswers(source.given, framing.taken));
  EXPECT_EQ(101, framing.rows.input3);  // the lookups start where the last answer left them
}

TEST(AskOwnKFraming, KeepsItsOneAnswerWhereTheEndConditionAsksForFramingMembers) {
  // Under the own-K search end conditions 3 and 4 take framing members once;
  // 1 and 2 take none.
  for (int ends : {1, 2, 3, 4}) {
    SCOPED_TRACE(ends);
    SectionTable sections = NumberedCatalogue();
    NumberedFraming source;
    MemoryConsole con("");
    Framing framing;
    framing.L = 3500;
    framing.Lu = 8000;
    framing.Ksearch = KSearch::OwnK;
    StartFraming(Member::Column, ends, framing);
    bool asked = AskOwnKFraming(con, sections, Member::Column, source, framing);
    EXPECT_EQ(ends > 2, asked);
    EXPECT_EQ(ends > 2 ? 1u : 0u, framing.taken.size());
    EXPECT_TRUE(SameAnswers(source.given, framing.taken));
  }
}

TEST(DesignIteration, KeepsTheSelectionAndItsMassAcrossSweeps) {
  SectionTable sections = NumberedCatalogue();
  sections[5].mass = 60;
  sections[10].mass = 50;
  sections[30].mass = 40;
  Checks first = AllFail();
  first[10] = RowCheck{1, true};
  Checks second = first;
  second[5] = RowCheck{1, true};   // heavier, passes only from now on: not taken
  second[30] = RowCheck{1, true};  // lighter, passes only from now on: taken
  Scripted run = RunScripted(sections, {first, second});
  // The second sweep names row 10 from its first line; row 30 then calls for
  // a third sweep, which keeps it.
  Events expected = Sweep(0, {10}) + Events{"refine 10", "pause"} + Sweep(10, {10, 30}) +
                    Events{"refine 30", "pause"} + Sweep(30, {30}) +
                    Events{"final 30", "evaluate 30"};
  EXPECT_EQ(expected, run.events);
  EXPECT_EQ(2, run.refinecalls);
}

}  // namespace quelt

namespace quelt {

// One sweep in which each row is judged under the K set for it just before:
// a fake design whose row j passes only at its own K (j + 0.5), so a row
// checked under another row's K would fail.
TEST(OwnKIteration, ChecksEachRowUnderItsOwnKInOneSweep) {
  struct Case {
    const char* name;
    std::vector<int> passing;                    // rows that pass under their own K
    std::vector<std::pair<int, double>> masses;  // rows made lighter than 95 kg/m
    int chosen;
    bool passes;
  };
  const Case cases[] = {
      {"the lightest passing row", {3, 40, 150}, {{40, 20}, {150, 30}, {3, 10}}, 3, true},
      {"of equal masses the later row", {7, 9}, {{7, 20}, {9, 20}}, 9, true},
      {"a lighter row that fails is passed over", {5}, {{5, 50}, {6, 10}}, 5, true},
      {"none passes: row 0 with the warning", {}, {{4, 10}}, 0, false},
      {"row 0 itself", {0}, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionTable sections = NumberedCatalogue();
    for (auto [row, mass] : c.masses) sections[row].mass = mass;
    double K = 0;
    std::vector<int> order;  // the rows whose K was set, in order
    auto setK = [&](int j) {
      K = j + 0.5;
      order.push_back(j);
    };
    auto evaluate = [&](int j, CheckList*) {
      bool own = K == j + 0.5;
      bool passing = std::find(c.passing.begin(), c.passing.end(), j) != c.passing.end();
      return RowCheck{1, own && passing, false, "Cf/Cr", K};  // the ratio tells the K
    };
    MemoryConsole con("");
    IterationResult r = OwnKIteration(con, sections, evaluate, setK, [&] { return K; });
    // The sheet's chart draws each row as evaluated under its own K.
    ASSERT_EQ(203u, r.lastsweep.size());
    for (int j = 0; j < 203; ++j) EXPECT_EQ(j + 0.5, r.lastsweep[j].ratio);
    EXPECT_EQ(c.chosen, r.chosen);
    EXPECT_EQ(1, r.sweeps);
    EXPECT_EQ(c.passes, r.final.passes);
    ASSERT_EQ(204u, order.size());  // every row once, then the chosen row again
    for (int j = 0; j < 203; ++j) EXPECT_EQ(j, order[j]);
    EXPECT_EQ(c.chosen, order.back());
    ASSERT_EQ(1u, r.history.size());
    EXPECT_EQ(c.chosen + 0.5, r.history[0].K);  // the chosen row's own K
    EXPECT_EQ(c.passes, !Contains(con.output(), "DOES NOT PASS"));
    EXPECT_EQ(1, Count(con.output(), "Final Section chosen is: "));
  }
}

}  // namespace quelt
