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
};

// Runs the iteration with a scripted design: under the n-th K (n = RefineK
// calls so far) row j gives checks[n][j] (the last table once they run out),
// and the n-th refinement answers refine[n] (a new sweep once they run out).
Scripted RunScripted(const SectionTable& sections, const std::vector<Checks>& checks,
                const std::vector<bool>& refine = {}) {
  MemoryConsole con("");
  Scripted run;
  auto EvaluateRow = [&](int j) {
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
  DesignIteration(con, sections, EvaluateRow, RefineK);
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

TEST(DesignIteration, AFirstSweepEndingOnRowZeroGoesStraightToTheFinalBlock) {
  SectionTable sections = NumberedCatalogue();
  sections[0].mass = 50;  // row 0 is the lightest passing row
  Scripted run = RunScripted(sections, {AllPass()});
  Events expected = Sweep(0, {0}) + Events{"final 0", "evaluate 0"};
  EXPECT_EQ(expected, run.events);
  EXPECT_EQ(0, run.refinecalls);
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
}

TEST(DesignIteration, ASelectionThatFailsUnderTheRefinedKStaysAndIsFlagged) {
  SectionTable sections = NumberedCatalogue();
  sections[10].mass = 50;
  sections[20].mass = 60;
  sections[30].mass = 50;
  Checks first = AllFail();
  first[10] = RowCheck{1, true};
  first[20] = RowCheck{1, true};
  Checks refined = AllFail();  // row 10 now fails; only the heavier row 20 passes
  refined[20] = RowCheck{1, true};
  Scripted run = RunScripted(sections, {first, refined});
  Events expected = Sweep(0, {10}) + Events{"refine 10", "pause"} + Sweep(10, {}) +
                    Events{"final 10", "evaluate 10", "fails warning"};
  EXPECT_EQ(expected, run.events);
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
