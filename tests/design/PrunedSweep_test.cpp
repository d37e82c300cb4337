#include "design/PrunedSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "TestCatalogue.h"
#include "design/DesignIteration.h"

namespace quelt {

namespace {

// A console whose report nobody reads, as a batch's without reports.
class Discarding : public Console {
 public:
  Discarding() { DiscardReport(); }
  void Write(std::string_view) override {}
  int ReadByte() override { return EOF; }
};

// A scripted design: under the n-th K (n the refinements so far) row j gives
// checks[n][j], the last table once they run out. Rows `ruledout` fail under
// every K, and the design's necessary condition says so.
struct Script {
  SectionTable sections;
  std::vector<std::vector<RowCheck>> checks;
  std::vector<bool> ruledout;
};

struct Searched {
  IterationResult result;
  std::vector<int> evaluated;  // the rows evaluated, in order
};

Searched Design(const Script& script, bool prune, int maxsweeps = 40) {
  Discarding con;
  if (!prune) con.EvaluateEveryRow();
  Searched run;
  int refinements = 0;
  auto evaluate = [&](int j, CheckList*) {
    run.evaluated.push_back(j);
    std::size_t n = std::min<std::size_t>(refinements, script.checks.size() - 1);
    return script.checks[n][j];
  };
  auto refine = [&](int) {
    ++refinements;
    return true;
  };
  auto maypass = [&](int j) { return !script.ruledout[j]; };
  run.result = DesignIteration(
      con, script.sections, evaluate, refine, [&] { return 1.0 + refinements; }, maxsweeps,
      maypass);
  return run;
}

// Masses drawn from a few values, so that rows of equal mass are common;
// rows that pass under some K and not others; a few of class 4.
Script RandomScript(std::mt19937& random) {
  Script script;
  script.sections = TestCatalogue();
  std::uniform_int_distribution<int> mass(1, 12), percent(0, 99);
  for (Section& s : script.sections) s.mass = 10 * mass(random);
  script.ruledout.assign(script.sections.size(), false);
  for (std::size_t j = 0; j < script.ruledout.size(); ++j)
    script.ruledout[j] = percent(random) < 30;
  int passing = 1 + percent(random) % 20;  // percent of the rows that pass under one K
  for (int n = 0; n < 6; ++n) {
    std::vector<RowCheck> table;
    for (std::size_t j = 0; j < script.sections.size(); ++j) {
      int shapeclass = percent(random) < 5 ? 4 : 1 + percent(random) % 3;
      bool passes = !script.ruledout[j] && percent(random) < passing;
      table.push_back(RowCheck{shapeclass, passes, false, "Cf/Cr", n + j / 1000.0});
    }
    script.checks.push_back(table);
  }
  return script;
}

void ExpectSameSearch(const IterationResult& full, const IterationResult& pruned) {
  EXPECT_EQ(full.chosen, pruned.chosen);
  EXPECT_EQ(full.sweeps, pruned.sweeps);
  EXPECT_EQ(full.converged, pruned.converged);
  EXPECT_EQ(full.final.shapeclass, pruned.final.shapeclass);
  EXPECT_EQ(full.final.passes, pruned.final.passes);
  EXPECT_EQ(full.final.ratio, pruned.final.ratio);
  ASSERT_EQ(full.history.size(), pruned.history.size());
  for (std::size_t i = 0; i < full.history.size(); ++i) {
    EXPECT_EQ(full.history[i].K, pruned.history[i].K);
    EXPECT_EQ(full.history[i].selected, pruned.history[i].selected);
    EXPECT_EQ(full.history[i].restarted, pruned.history[i].restarted);
  }
}

}  // namespace

TEST(PrunedRows, VisitsTheRowsByMassAndOfEqualMassesTheLaterFirst) {
  SectionTable sections = TestCatalogue();
  sections.resize(6);
  const double masses[] = {50, 20, 50, 10, 20, 90};
  for (int j = 0; j < 6; ++j) sections[j].mass = masses[j];
  std::vector<RowCheck> checks(6, RowCheck{1, false});
  EvaluateRowFn evaluate = [](int, CheckList*) { return RowCheck{1, false}; };
  MayPassFn maypass;
  PrunedRows rows(sections, evaluate, maypass, checks);
  EXPECT_EQ((std::vector<int>{3, 4, 1, 2, 0, 5}), rows.order());
  // A table of other masses is sorted afresh.
  sections[5].mass = 5;
  PrunedRows other(sections, evaluate, maypass, checks);
  EXPECT_EQ((std::vector<int>{5, 3, 4, 1, 2, 0}), other.order());
}

// The row a pruned search ends on, its sweeps and its final block are those
// of the search that evaluates every row, on scripts with rows of equal mass,
// restarts, kept selections, class-4 rows and members where nothing passes.
TEST(PrunedSweep, EndsEverySearchWhereTheSweepOfEveryRowEnds) {
  std::mt19937 random(26);
  int restarts = 0, kept = 0, none = 0, fewer = 0;
  for (int t = 0; t < 400; ++t) {
    SCOPED_TRACE(t);
    Script script = RandomScript(random);
    Searched full = Design(script, false);
    Searched pruned = Design(script, true);
    ExpectSameSearch(full.result, pruned.result);
    for (const SweepRecord& sweep : full.result.history) restarts += sweep.restarted;
    kept += full.result.sweeps > 2 && !full.result.history.back().restarted;
    none += !full.result.final.Passes();
    fewer += pruned.evaluated.size() < full.evaluated.size();
  }
  // The scripts reach every path of the search.
  EXPECT_GT(restarts, 10);
  EXPECT_GT(kept, 10);
  EXPECT_GT(none, 10);
  EXPECT_GT(fewer, 300);
}

TEST(PrunedSweep, StopsAtTheFirstAcceptedRowAndSkipsTheRowsRuledOut) {
  // Rows 0 to 202 weigh 95 kg/m but rows 7 (30 kg/m, ruled out), 8 and 9
  // (40 kg/m). Row 8 passes. The first sweep visits 9 (40 kg/m, later of the
  // two), then 8, and stops: 7 is never evaluated; row 0, the selection it
  // starts from, neither, since a row was accepted. The second sweep, under
  // the K refined from row 8, starts from row 8 and ends on it at once.
  Script script;
  script.sections = TestCatalogue();
  script.sections[7].mass = 30;
  script.sections[8].mass = 40;
  script.sections[9].mass = 40;
  script.ruledout.assign(203, false);
  script.ruledout[7] = true;
  std::vector<RowCheck> table(203, RowCheck{1, false});
  table[8] = RowCheck{1, true};
  script.checks = {table};
  Searched pruned = Design(script, true);
  EXPECT_EQ((std::vector<int>{9, 8, 9, 8, 8}), pruned.evaluated);  // the last: the final block
  EXPECT_EQ(8, pruned.result.chosen);
  EXPECT_EQ(2, pruned.result.sweeps);
  EXPECT_EQ(8, Design(script, false).result.chosen);
}

TEST(PrunedSweep, AsksEveryOtherRowWhetherItPassesBeforeKeepingAFailingSelection) {
  // Row 8 (40 kg/m) passes under the first K and fails under the K refined
  // from it. The second sweep accepts nothing lighter; whether the search
  // starts again turns on the rows heavier than 40 kg/m too: row 150 alone
  // passes under that K. A row ruled out is not asked.
  Script script;
  script.sections = TestCatalogue();
  script.sections[8].mass = 40;
  script.ruledout.assign(203, false);
  std::vector<RowCheck> first(203, RowCheck{1, false});
  first[8] = RowCheck{1, true};
  std::vector<RowCheck> second(203, RowCheck{1, false});
  second[150] = RowCheck{1, true};
  script.checks = {first, second};
  Searched pruned = Design(script, true);
  Searched full = Design(script, false);
  ExpectSameSearch(full.result, pruned.result);
  ASSERT_GE(pruned.result.history.size(), 2u);
  EXPECT_TRUE(pruned.result.history[1].restarted);
  EXPECT_EQ(150, pruned.result.chosen);
  // Ruled out, row 150 leaves the failing row 8 final, with no restart.
  script.ruledout[150] = true;
  script.checks[1][150] = RowCheck{1, false};
  Searched alone = Design(script, true);
  ExpectSameSearch(Design(script, false).result, alone.result);
  EXPECT_EQ(8, alone.result.chosen);
  EXPECT_FALSE(alone.result.final.passes);
  EXPECT_EQ(alone.evaluated.end(), std::find(alone.evaluated.begin(), alone.evaluated.end(), 150));
}

TEST(PrunedSweep, AKThatIsNoNumberAsksForTheSearchOfEveryRow) {
  Discarding con;
  SectionTable sections = TestCatalogue();
  auto evaluate = [](int, CheckList*) { return RowCheck{1, true}; };
  IterationResult r = DesignIteration(
      con, sections, evaluate, [](int) { return true; }, [] { return std::nan(""); }, 10);
  EXPECT_FALSE(r.exact);
  con.EvaluateEveryRow();
  r = DesignIteration(
      con, sections, evaluate, [](int) { return true; }, [] { return std::nan(""); }, 10);
  EXPECT_TRUE(r.exact);
}

TEST(PrunedOwnKSweep, EndsWhereTheOwnKSweepEnds) {
  std::mt19937 random(19);
  for (int t = 0; t < 200; ++t) {
    SCOPED_TRACE(t);
    Script script = RandomScript(random);
    auto runOwnK = [&](bool prune) {
      Discarding con;
      if (!prune) con.EvaluateEveryRow();
      double K = 0;
      auto setK = [&](int j) { K = 1 + j; };
      // Row j passes only under its own K, as the script's first table says.
      auto evaluate = [&](int j, CheckList*) {
        RowCheck c = script.checks[0][j];
        c.passes = c.passes && K == 1 + j;
        return c;
      };
      MayPassFn maypass = [&](int j) { return !script.ruledout[j]; };
      return OwnKIteration(
          con, script.sections, evaluate, setK, [&] { return K; }, maypass);
    };
    ExpectSameSearch(runOwnK(false), runOwnK(true));
  }
}

}  // namespace quelt
