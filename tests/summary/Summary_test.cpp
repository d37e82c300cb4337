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
  class4.iteration.final = RowCheck{4, false, false, "Cf/Cr", 0.5};
  EXPECT_EQ("1,column,quelt,350,2500,,,3500,8000,0.65,2,W150x22.5,22.5,4,class 4,,no,"
            "Warning CLASS 4 CHOSEN!; Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n",
            SummaryRow("1", class4));
}

TEST(SummaryErrorRow, SaysWhyAndQuotesAnIdThatNeedsIt) {
  EXPECT_EQ("\"C,1\",beam,s16-19,345,,,,,,,,,,,,,error,\"row 7, L: Please enter a value greater "
            "than 0.\"\n",
            SummaryErrorRow("C,1", "beam", S16Rules(345),
                            "row 7, L: Please enter a value greater than 0."));
}

}  // namespace
}  // namespace quelt
