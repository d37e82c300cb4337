#include "summary/Summary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quelt {
namespace {

TEST(SummaryErrorRow, QuotesAnIdHoldingACarriageReturn) {
  // A reader drops a CR outside quotes, as the end of a CRLF line.
  EXPECT_EQ("\"a\rb\",beam,", SummaryErrorRow("a\rb", "beam", Rules{}, "x").substr(0, 11));
}

DesignResult Column() {
  DesignResult r;
  r.kind = DesignKind::Column;
  r.inputs = ColumnInputs{2500, 3500, 8000};
  r.K = 0.65;
  r.iteration.sweeps = 2;
  r.iteration.final = RowCheck{2, true, false, "Cf/Cr", 0.5};
  r.chosen.nominaldepth = 150;
  r.chosen.mass = 22.5;
  return r;
}

TEST(SummaryRow, WritesEveryColumnInOrder) {
  EXPECT_EQ("7,column,quelt,350,2500,,,3500,8000,0.65,2,W150x22.5,22.5,2,Cf/Cr,0.5,yes,\n",
            SummaryRow("7", Column()));
}

TEST(SummaryRow, NamesTheFinalBlocksWarnings) {
  DesignResult fails = Column();
  fails.iteration.final = RowCheck{3, false, false, "Cf/Cr", 1.25};
  EXPECT_EQ("1,column,quelt,350,2500,,,3500,8000,0.65,2,W150x22.5,22.5,3,Cf/Cr,1.25,no,"
            "Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n",
            SummaryRow("1", fails));
  // A class-4 row has no ratio; both warnings, in the order they are printed.
  DesignResult class4 = Column();
  // The 0.5 set here must not reach the row: "class 4" replaces Cf/Cr and the ratio stays blank.
  class4.iteration.final = RowCheck{4, false, false, "Cf/Cr", 0.5};
  EXPECT_EQ("1,column,quelt,350,2500,,,3500,8000,0.65,2,W150x22.5,22.5,4,class 4,,no,"
            "Warning CLASS 4 CHOSEN!; Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n",
            SummaryRow("1", class4));
}

DesignResult LoadBeam() {
  DesignResult r;
  r.kind = DesignKind::Beam;
  BeamInputs in;
  in.L = 7500;
  in.loads = BeamLoads{};
  r.inputs = in;
  return r;
}

TEST(SummaryRow, TheLoadsColumnsOnlyWhereTheRunNamesLoads) {
  EXPECT_EQ(
      "id,design,rules,Fy_MPa,Cf_kN,Mf_kNm,Vf_kN,L_mm,Lu_mm,K,sweeps,section,mass_kg_m,class,"
      "governing,ratio,passes,warning\n",
      SummaryHeader());
  EXPECT_EQ(SummaryHeader().substr(0, SummaryHeader().size() - 1) +
                ",Mf_from_loads,deflection_live_mm,deflection_total_mm\n",
            SummaryHeader(true));
  // A beam given by its loads: Mf and the deflections from its final
  // block's checks; no Mf, Vf or Lu input.
  DesignResult beam = LoadBeam();
  beam.K = 1;
  beam.iteration.sweeps = 1;
  beam.iteration.final = RowCheck{1, true, false, "deflection (total)", 0.75};
  beam.chosen.nominaldepth = 460;
  beam.chosen.mass = 52;
  Note(&beam.iteration.checks, CheckKind::FactoredMoment, Verdict::None, {250.5});
  Note(&beam.iteration.checks, CheckKind::DeflectionLive, Verdict::Ok,
       {7500, 212e6, 0, 15, 0, 0, 3750, 200000, 3750, 14.5, 360, 20.8});
  Note(&beam.iteration.checks, CheckKind::DeflectionTotal, Verdict::Ok,
       {7500, 212e6, 10.5, 15, 0, 0, 3750, 200000, 3750, 24.75, 240, 31.25});
  EXPECT_EQ("1,beam,quelt,350,,,,7500,,1,1,W460x52,52,1,deflection (total),0.75,yes,,250.5,14.5,"
            "24.75\n",
            SummaryRow("1", beam, true));
  EXPECT_EQ("1,beam,quelt,350,,,,7500,,1,1,W460x52,52,1,deflection (total),0.75,yes,\n",
            SummaryRow("1", beam));
  // A design of Mf in the same run leaves them empty, and so does an error row.
  EXPECT_EQ("7,column,quelt,350,2500,,,3500,8000,0.65,2,W150x22.5,22.5,2,Cf/Cr,0.5,yes,,,,\n",
            SummaryRow("7", Column(), true));
  EXPECT_EQ("x,beam,quelt,350,,,,,,,,,,,,,error,why,,,\n",
            SummaryErrorRow("x", "beam", Rules{}, "why", true));
}

// The message is quoted too, because "row 7, L" contains a comma. Unfilled columns stay empty so
// that "error" lands where other rows say yes or no.
TEST(SummaryErrorRow, SaysWhyAndQuotesAnIdThatNeedsIt) {
  EXPECT_EQ("\"C,1\",beam,s16-19,345,,,,,,,,,,,,,error,\"row 7, L: Please enter a value greater "
            "than 0.\"\n",
            SummaryErrorRow("C,1", "beam", S16Rules(345),
                            "row 7, L: Please enter a value greater than 0."));
}

}  // namespace
}  // namespace quelt
