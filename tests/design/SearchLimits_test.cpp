#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TestCatalogue.h"
#include "TestText.h"
#include "console/MemoryConsole.h"
#include "design/DesignIteration.h"

namespace quelt {

namespace {

// The fixture catalogue with each row's index as its nominal depth, so that a
// printed designation names its row, and 500 - j as its overall depth d: a
// limit on d leaves out the first rows. Every row weighs 95 kg/m and fails
// until a test says otherwise.
SectionTable Rows() {
  SectionTable sections = TestCatalogue();
  for (int j = 0; j < 203; ++j) {
    sections[j].nominaldepth = j;
    sections[j].d = 500 - j;
  }
  return sections;
}

// A console whose report nobody reads, as a batch's without reports: its
// searches stop each sweep where they know the row it ends on.
class Discarding : public Console {
 public:
  explicit Discarding(bool prune) {
    DiscardReport();
    if (!prune) EvaluateEveryRow();
  }
  void Write(std::string_view) override {}
  int ReadByte() override { return EOF; }
};

Candidates MaxDepth(double d) {
  Candidates c;
  c.maxdepth = d;
  return c;
}

// A scripted design: row j gives checks[j] under every K; each refinement
// prints its row and raises K by one.
struct Scripted {
  std::vector<RowCheck> checks = std::vector<RowCheck>(203, RowCheck{1, false});
  std::vector<int> evaluated, refined;
  double K = 1;
  std::string output;
  IterationResult result;

  void Run(const SectionTable& sections, const Pool& pool, bool refines = true) {
    MemoryConsole con("");
    auto evaluate = [&](int j, CheckList*) {
      evaluated.push_back(j);
      return checks[j];
    };
    auto refine = [&](int row) {
      refined.push_back(row);
      K += 1;
      return true;
    };
    result = DesignIteration(con, sections, evaluate, refines ? RefineKFn(refine) : RefineKFn(),
                             [&] { return K; }, 0, MayPassFn(), pool);
    output = con.output();
  }
};

}  // namespace

TEST(PoolOf, LeavesOutEachRowByTheFirstLimitItBreaks) {
  SectionTable sections = Rows();
  sections[150].b = 320;
  Candidates c = MaxDepth(400);  // rows 0 to 99 are deeper
  c.mindepth = 310;              // rows 191 to 202 are shallower
  c.maxwidth = 310;              // row 150 is wider
  c.listed = std::vector<Designated>{{120, 95, 1}, {150, 95, 2}, {160, 95, 3}, {195, 95, 4}};
  Pool pool = PoolOf(sections, c);
  ASSERT_EQ(203u, pool.leftout.size());
  EXPECT_EQ(LeftOut::Deep, pool.Of(0));
  EXPECT_EQ(LeftOut::Unlisted, pool.Of(100));  // within the depths, not listed
  EXPECT_EQ(LeftOut::Within, pool.Of(120));
  EXPECT_EQ(LeftOut::Wide, pool.Of(150));      // listed, but wider than 310
  EXPECT_EQ(LeftOut::Within, pool.Of(160));
  EXPECT_EQ(LeftOut::Shallow, pool.Of(195));   // listed, but d = 305 < 310
  EXPECT_EQ(120, pool.first);
  EXPECT_FALSE(pool.none);
  EXPECT_FALSE(pool.checked);

  // No limit: every row, and no table of rows left out.
  EXPECT_FALSE(PoolOf(sections, Candidates{}).Limited());
  // Limits that leave no row: the start selection stays row 0.
  Pool none = PoolOf(sections, MaxDepth(100));
  EXPECT_TRUE(none.none);
  EXPECT_EQ(0, none.first);
  // A named section is checked whatever the limits.
  c.section = Designated{10, 95, 0};
  Pool checked = PoolOf(sections, c);
  EXPECT_EQ(10, checked.checked.value_or(-1));
  EXPECT_FALSE(checked.Limited());
}

TEST(DesignIteration, ARowLeftOutPrintsItsLineInPlaceOfItsChecksAndIsNeverAccepted) {
  SectionTable sections = Rows();
  sections[5].mass = 40;  // lighter and passing, but d = 495 > 400
  sections[150].mass = 60;
  Scripted s;
  s.checks[5] = RowCheck{1, true};
  s.checks[150] = RowCheck{1, true};
  s.Run(sections, PoolOf(sections, MaxDepth(400)));
  for (int j : s.evaluated) EXPECT_GE(j, 100);  // rows 0 to 99 are never evaluated
  EXPECT_EQ(2u * 103 + 1, s.evaluated.size());  // two sweeps and the final block
  EXPECT_EQ(150, s.result.chosen);
  EXPECT_TRUE(s.result.limited);
  EXPECT_EQ(2 * 100, Count(s.output, " left out: d = "));
  EXPECT_TRUE(Contains(s.output, "W5.000000x40.000000 left out: d = 495.000000 mm > 400.000000 mm\n"
                                 "\n\nSection selected = W100.000000x95.000000\n\n"));
  // Until row 150 is accepted the line names the first row within the limits.
  EXPECT_EQ(0, Count(s.output, "Section selected = W0.000000x95.000000"));
  EXPECT_TRUE(s.result.lastsweep[5].leftout == LeftOut::Deep);
  EXPECT_FALSE(s.result.lastsweep[5].Passes());
}

TEST(DesignIteration, WithNothingWithinTheLimitsPassingTheFirstRowWithinThemIsFinal) {
  SectionTable sections = Rows();
  Scripted s;
  s.checks[5] = RowCheck{1, true};  // passes, but left out
  s.Run(sections, PoolOf(sections, MaxDepth(400)));
  EXPECT_EQ(100, s.result.chosen);
  EXPECT_EQ(1, s.result.sweeps);  // nothing accepted: the final block at once
  EXPECT_TRUE(s.refined.empty());
  EXPECT_TRUE(Contains(s.output, "\n\nFinal Section chosen is: W100.000000x95.000000\n"));
  EXPECT_TRUE(Contains(s.output, "Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!"));
}

TEST(DesignIteration, ARowLeftOutIsNoOtherRowThatPassesForTheRestart) {
  // Row 150 is accepted, then fails under the K refined from it; the only
  // other row whose checks pass is left out, so the search does not start
  // again: row 150 is final with the warning.
  SectionTable sections = Rows();
  Scripted s;
  s.checks[5] = RowCheck{1, true};
  s.checks[150] = RowCheck{1, true};
  MemoryConsole con("");
  auto evaluate = [&](int j, CheckList*) {
    return j == 150 && s.K > 1 ? RowCheck{1, false} : s.checks[j];
  };
  auto refine = [&](int) {
    s.K += 1;
    return true;
  };
  IterationResult r = DesignIteration(con, sections, evaluate, refine, [&] { return s.K; }, 0,
                                      MayPassFn(), PoolOf(sections, MaxDepth(400)));
  EXPECT_FALSE(Contains(con.output(), "searching again"));
  EXPECT_EQ(150, r.chosen);
  EXPECT_FALSE(r.final.passes);
  EXPECT_EQ(2, r.sweeps);
}

TEST(DesignIteration, ANamedRowIsRefinedOnceAndCheckedWithNoSweep) {
  SectionTable sections = Rows();
  Candidates c;
  c.section = Designated{42, 95, 0};
  c.maxdepth = 100;  // no row: a named section takes no limit
  struct Case {
    const char* name;
    bool refines;  // a design with K
    bool passes;
    bool class4;
  };
  const Case cases[] = {
      {"a column: one refinement, the pause, the final block", true, true, false},
      {"a beam without K: the final block alone", false, true, false},
      {"a failing section warns", true, false, false},
      {"a class-4 section warns of its class first", false, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Scripted s;
    s.checks[42] = RowCheck{k.class4 ? 4 : 1, k.passes};
    Pool pool = PoolOf(sections, c);
    pool.class4 = k.class4;
    s.Run(sections, pool, k.refines);
    EXPECT_EQ(std::vector<int>{42}, s.evaluated);
    EXPECT_EQ(k.refines ? std::vector<int>{42} : std::vector<int>{}, s.refined);
    EXPECT_EQ(0, s.result.sweeps);
    EXPECT_TRUE(s.result.checked);
    EXPECT_EQ(42, s.result.chosen);
    EXPECT_TRUE(s.result.history.empty());
    EXPECT_EQ(0, Count(s.output, "Section selected"));
    std::string final = "\n\nSection checked is: W42.000000x95.000000\n";
    if (k.class4) final += "\n\nWarning CLASS 4 CHOSEN!\n\n";
    if (!k.passes) final += "\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n\n";
    std::string pause = k.refines ? "Press any key to continue . . . \n" : "";
    EXPECT_EQ(pause + final, s.output);
  }
}

TEST(OwnKIteration, ARowLeftOutTakesNoKAndANamedRowTakesItsOwn) {
  SectionTable sections = Rows();
  std::vector<int> setrows;
  double K = 0;
  auto setK = [&](int j) {
    setrows.push_back(j);
    K = j;
  };
  auto evaluate = [&](int j, CheckList*) { return RowCheck{1, j == 120 || j == 3}; };
  MemoryConsole con("");
  IterationResult r =
      OwnKIteration(con, sections, evaluate, setK, [&] { return K; }, MayPassFn(),
                    PoolOf(sections, MaxDepth(400)));
  EXPECT_EQ(120, r.chosen);
  ASSERT_EQ(103u + 1, setrows.size());  // the rows within, then the chosen row again
  EXPECT_EQ(100, setrows.front());
  EXPECT_EQ(120, setrows.back());

  Candidates c;
  c.section = Designated{3, 95, 0};
  setrows.clear();
  MemoryConsole checked("");
  r = OwnKIteration(checked, sections, evaluate, setK, [&] { return K; }, MayPassFn(),
                    PoolOf(sections, c));
  EXPECT_EQ(std::vector<int>{3}, setrows);
  EXPECT_EQ(0, r.sweeps);
  EXPECT_EQ("\n\nSection checked is: W3.000000x95.000000\n", checked.output());
}

TEST(DesignIteration, ASweepThatStopsEarlyKeepsToTheLimitsAsASweepOfEveryRow) {
  // Random masses, verdicts that change with K and random depths: the
  // search that stops early ends as the search of every row does, and never
  // evaluates a row left out, though many of them pass.
  std::mt19937 random(27);
  std::uniform_int_distribution<int> mass(1, 12), percent(0, 99);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    SectionTable sections = TestCatalogue();
    for (Section& s : sections) {
      s.mass = 10 * mass(random);
      s.d = 100 + percent(random) * 5;
    }
    std::vector<std::vector<RowCheck>> tables(6);
    for (auto& table : tables) {
      for (int j = 0; j < 203; ++j) table.push_back(RowCheck{1, percent(random) < 15});
    }
    Pool pool = PoolOf(sections, MaxDepth(100 + percent(random) * 5));
    // Limits that leave no row design nothing: the caller refuses them.
    if (pool.none) continue;
    IterationResult ends[2];
    for (bool prune : {false, true}) {
      Discarding con(prune);
      int refinements = 0;
      auto evaluate = [&](int j, CheckList*) {
        if (prune) {
          EXPECT_EQ(LeftOut::Within, pool.Of(j)) << j;
        }
        return tables[std::min<std::size_t>(refinements, 5)][j];
      };
      auto refine = [&](int) {
        ++refinements;
        return true;
      };
      ends[prune] = DesignIteration(con, sections, evaluate, refine,
                                    [&] { return 1.0 + refinements; }, 40, MayPassFn(), pool);
    }
    EXPECT_EQ(ends[0].chosen, ends[1].chosen);
    EXPECT_EQ(ends[0].sweeps, ends[1].sweeps);
    EXPECT_EQ(ends[0].final.passes, ends[1].final.passes);
    EXPECT_EQ(LeftOut::Within, pool.Of(ends[1].chosen));
  }
}

TEST(OwnKIteration, ASweepThatStopsEarlyNamesTheFirstRowWithinTheLimitsWhereNonePasses) {
  SectionTable sections = Rows();
  sections[3].mass = 10;  // the lightest row passes, but d = 497 > 400
  std::vector<int> setrows;
  auto setK = [&](int j) { setrows.push_back(j); };
  auto evaluate = [&](int j, CheckList*) { return RowCheck{1, j == 3}; };
  Discarding con(true);
  IterationResult r = OwnKIteration(con, sections, evaluate, setK, [] { return 1.0; },
                                    MayPassFn(), PoolOf(sections, MaxDepth(400)));
  EXPECT_EQ(100, r.chosen);
  EXPECT_FALSE(r.final.passes);
  for (int j : setrows) EXPECT_GE(j, 100);
}

}  // namespace quelt
