#include "sheet/SheetWriter.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>

#include "TestText.h"
#include "sheet/SheetFixture.h"

namespace quelt {

namespace {

std::string Page(const std::vector<SheetData>& designs, std::ostringstream out = {}) {
  WriteSheetStart(out, "0.2.0", FixtureTitle());
  int n = 0;
  for (const SheetData& d : designs) WriteSheetDesign(out, d, "member-" + std::to_string(++n));
  WriteSheetError(out, "row 7 <&>", "L: Please enter a value greater than 0.", "member-9");
  WriteSheetEnd(out);
  return out.str();
}

std::string Part(const SheetData& d) {
  std::ostringstream out;
  WriteSheetDesign(out, d, "member-1");
  return out.str();
}

// A locale whose numbers read 1.234,5: nothing on the page may depend on the
// stream's locale.
struct GroupingPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // A group size of 1 puts a separator between every two digits, so even a short number such as
  // 470 would come out as 4.7.0 if it were written through the stream's locale.
  std::string do_grouping() const override { return "\1"; }
};

}  // namespace

TEST(WriteSheetDesign, WritesTextsFromTheDataAsTextNeverAsMarkup) {
  std::string page = Page({ColumnFixture(), BeamFixture()});
  EXPECT_FALSE(Contains(page, "<script"));
  EXPECT_FALSE(Contains(page, "<b>"));
  EXPECT_FALSE(Contains(page, "\"quoted\""));
  // The hostile designation stands as text in the chart's point title, the
  // refinement answers and the line of the lighter sections, as the lightest.
  EXPECT_EQ(3, Count(page, "W310x97&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"));
  // The id already contains "&amp;", which has to become "&amp;amp;" so that a reader sees the id
  // as it was given.
  EXPECT_TRUE(Contains(page,
                       "<h2>Column design: C-1 &lt;b&gt;&amp;amp;&quot;quoted&quot; "
                       "&#39;single&#39;&lt;/b&gt;</h2>"));
  EXPECT_TRUE(Contains(page, "<h2>Not designed: row 7 &lt;&amp;&gt;</h2>"));
}

TEST(WriteSheetDesign, GivesTheSameBytesForTheSameValuesWhateverTheStreamLocale) {
  std::ostringstream grouped;
  // The locale takes ownership of the facet, whose reference count starts at 0, and deletes it, so
  // there is no delete here.
  grouped.imbue(std::locale(std::locale::classic(), new GroupingPunct));
  std::string page = Page({ColumnFixture(), BeamFixture()});
  EXPECT_EQ(page, Page({ColumnFixture(), BeamFixture()}));
  EXPECT_EQ(page, Page({ColumnFixture(), BeamFixture()}, std::move(grouped)));
}

TEST(WriteSheetStart, NamesTheLanguageTheTitleAndTheVersionAndFetchesNothing) {
  std::string page = Page({});
  EXPECT_TRUE(
      Contains(page, "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">"));
  EXPECT_TRUE(Contains(page, "<title>QUELT calculation sheet</title>"));
  EXPECT_TRUE(Contains(page, "Written by quelt 0.2.0."));
  EXPECT_TRUE(Contains(page, "<dt>Program</dt><dd>quelt 0.2.0</dd>"));
  EXPECT_TRUE(Contains(page, "default-src &#39;none&#39;"));  // nothing is fetched
  for (const char* fetch : {"<script", "<link", "<img", "src=", "href=", "url(", "@import"}) {
    EXPECT_FALSE(Contains(page, fetch)) << fetch;
  }
  EXPECT_TRUE(EndsWith(page, "</main>\n</body>\n</html>\n"));
}

TEST(WriteSheetStart, WritesTheTitleBlockOnThePageAndAtTheHeadOfEveryPrintedPage) {
  std::ostringstream out;
  WriteSheetStart(out, "0.2.0", FixtureTitle());
  std::string start = out.str();
  // In the style sheet every character that could end the string is an
  // escape ('"' \22, ';' \3b, '}' \7d, '<' \3c, ':' \3a, '_' \5f); the empty
  // checker and date are lines to write on.
  EXPECT_TRUE(Contains(start, "@top-left { content: \"Project\\3a  Tower \\22 B\\22 \\3b  \\7d  "
                              "body \\7b  display\\3a  none   Job\\3a  J\\2d 12 \\3c b\\3e "));
  EXPECT_TRUE(Contains(start, "   Checker\\3a  \\5f \\5f \\5f "));
  EXPECT_TRUE(Contains(start, "@top-right { content: \"quelt 0\\2e 2\\2e 0\" \"\\a \" \"QUELT\\2c  "
                              "Fy \\3d  350 MPa\";"));
  EXPECT_TRUE(Contains(start, "@bottom-right { content: \"page \" counter(page) \" of \" "
                              "counter(pages)"));
  EXPECT_FALSE(Contains(start, "display: none\""));
  // On the first page: each field as text, the empty ones as blank lines.
  EXPECT_TRUE(Contains(start, "<dt>Project</dt><dd>Tower &quot;B&quot;; } body { display: "
                              "none</dd><dt>Job number</dt><dd>J-12 &lt;b&gt;</dd>"));
  EXPECT_EQ(2, Count(start, "<dd class=\"blank\"></dd>"));
  EXPECT_TRUE(Contains(start, "<dt>Program</dt><dd>quelt 0.2.0</dd><dt>Rules</dt><dd>QUELT</dd>"
                              "<dt>Fy</dt><dd>350\xC2\xA0MPa</dd>"));
}

TEST(WriteSearchChart, DrawsOnePointPerRowAndMarksOnlyTheChosenOne) {
  SheetData d = ColumnFixture();
  std::string part = Part(d);
  EXPECT_EQ(40, Count(part, "<g class=\"point "));
  EXPECT_EQ(1, Count(part, " chosen\">"));
  EXPECT_EQ(8, Count(part, "<g class=\"point c4\">"));  // every fifth of 40 rows
  EXPECT_TRUE(Contains(part,
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 760 470\" "
                       "role=\"img\">\n<title>"));
  EXPECT_TRUE(Contains(part, "</title>\n<desc>"));
  // Ratios 40 / mass above 2: masses 13, 16.5 and so on below 20 kg/m, rows 0 to 1
  // (40 / 16.5 = 2.4242).
  EXPECT_TRUE(Contains(part, "<title>W160x16.5: 16.5 kg/m, ratio 2.424, fails</title>"));
  EXPECT_TRUE(Contains(part, "of class 4 without a ratio"));
}

TEST(WriteSearchChart, PlacesPointsByMassAndRatioWithHighRatiosAndClass4AtTheTop) {
  // Masses 10 to 50 kg/m: ticks every 5 kg/m, so 10 is at the left edge (72)
  // and 50 at the right (736). Ratio 0 is at 396, 2 at 86: ratio 1 at
  // 396 - 1/2 * 310 = 241, the dashed line.
  SheetData d;
  d.chart = {{"A", 10, 1.0, true, false},
             {"B", 30, 3.5, false, false},
             {"C", 50, std::nullopt, false, true}};
  std::string part = Part(d);
  EXPECT_TRUE(
      Contains(part, "<line class=\"limit\" x1=\"72.0\" y1=\"241.0\" x2=\"736.0\" y2=\"241.0\"/>"));
  EXPECT_TRUE(Contains(part, "<circle class=\"shape\" cx=\"72.0\" cy=\"241.0\" r=\"4.5\"/>"));
  // B at x 72 + 20/40 * 664 = 404, drawn at the top (86) with the mark above.
  EXPECT_TRUE(
      Contains(part, "<path class=\"shape\" d=\"M400.0 82.0L408.0 90.0M400.0 90.0L408.0 82.0\"/>"));
  EXPECT_TRUE(Contains(part, "<path class=\"above\" d=\"M404.0 72.0L400.0 78.0L408.0 78.0Z\"/>"));
  // C, class 4 and chosen, in the band (40 to 66, middle 53) at the right edge.
  EXPECT_TRUE(
      Contains(part, "<rect class=\"shape\" x=\"732.0\" y=\"49.0\" width=\"8\" height=\"8\"/>"));
  EXPECT_TRUE(Contains(part, "<circle class=\"ring\" cx=\"736.0\" cy=\"53.0\" r=\"9\"/>"));
  for (const char* tick : {">10</text>", ">15</text>", ">45</text>", ">50</text>"}) {
    EXPECT_TRUE(Contains(part, tick)) << tick;
  }
}

TEST(WriteSearchChart, DrawsThreePointsOnTicksOfTwoWithTheChosenLast) {
  // Masses 10 to 20 kg/m: (20 - 10) / 8 = 1.25 rounds up to a step of 2, so
  // ticks 10, 12, ..., 20 from x 72 to 736. W210x10.37 at x 72 + 0.37 / 10 *
  // 664 = 96.568, ratio 1.5 at y 396 - 1.5 / 2 * 310 = 163.5: its cross runs
  // from (92.568, 159.5) to (100.568, 167.5), written to one decimal.
  // W250x20, first in table order as the deeper section, is chosen: at x 736
  // (within 90 of the right edge) its label ends 12 to the left, at y 396 -
  // 0.8 / 2 * 310 - 10 = 262.
  SheetData d;
  d.chart = {{"W250x20", 20, 0.8, true, true},
             {"W210x10.37", 10.37, 1.5, false, false},
             {"W200x10", 10, 0.5, true, false}};
  std::string part = Part(d);
  const char* const ticks[] = {">10</text>", ">12</text>", ">14</text>",
                               ">16</text>", ">18</text>", ">20</text>"};
  for (const char* tick : ticks) EXPECT_TRUE(Contains(part, tick)) << tick;
  EXPECT_EQ(6, Count(part, " y2=\"401.0\"/>"));  // one tick line a mass
  EXPECT_TRUE(Contains(part,
                       "<g class=\"point fail\">\n<title>W210x10.37: 10.37 kg/m, "
                       "ratio 1.500, fails</title>\n<path class=\"shape\" "
                       "d=\"M92.6 159.5L100.6 167.5M92.6 167.5L100.6 159.5\"/>"));
  EXPECT_TRUE(Contains(part, "<circle class=\"shape\" cx=\"72.0\" cy=\"318.5\" r=\"4.5\"/>"));
  std::size_t chosen = part.find("<g class=\"point pass chosen\">");
  ASSERT_NE(std::string::npos, chosen);
  EXPECT_LT(part.find("<g class=\"point fail\">"), chosen);
  EXPECT_LT(part.find("<g class=\"point pass\">"), chosen);
  EXPECT_EQ(std::string::npos, part.find("<g class=\"point ", chosen + 1));
  EXPECT_TRUE(Contains(part,
                       "<circle class=\"ring\" cx=\"736.0\" cy=\"272.0\" r=\"9\"/>\n"
                       "<text class=\"label\" x=\"724.0\" y=\"262.0\" "
                       "text-anchor=\"end\">W250x20</text>"));
  EXPECT_TRUE(Contains(part,
                       "<figcaption>The chart draws each of the 3 sections of the last sweep at "
                       "its mass and its governing ratio (2 passing, 1 failing, 0 of them with a "
                       "ratio above 2, 0 of class 4 without a ratio), with the chosen section, "
                       "W250x20, ringed.</figcaption>"));
}

TEST(WriteSearchChart, CountsEachKindOfPointInTheCaption) {
  // The fixture's 40 rows, masses 13 + 3.5 i, ratios 40 / mass: i = 4, 9,
  // ..., 39 are class 4 (8); of the others a ratio of at most 1 needs a mass
  // of 40, i from 8: 32 - 7 = 25 pass, and 7 fail (i 0 to 7 but 4), of which
  // i 0 and 1 (13 and 16.5 kg/m) have a ratio above 2. Row 12 is chosen.
  EXPECT_TRUE(Contains(Part(ColumnFixture()),
                       "sections of the last sweep at its mass and its governing ratio (25 "
                       "passing, 7 failing, 2 of them with a ratio above 2, 8 of class 4 without "
                       "a ratio), with the chosen section, W270x55.0, ringed.</figcaption>"));
}

TEST(WriteSearchChart, FallsBackToAFixedAxisWhereTheMassesGiveNone) {
  // A mass of 1.5e308 alone spans 0.75e308 to 2.25e308, which overflows;
  // -1e308 to 1e308 too; 0 to 5e-324 gives a step below the least double.
  // Each is drawn on the axis 0 to 1000 kg/m in steps of 100.
  struct Case {
    std::vector<double> masses;
  };
  const Case cases[] = {
      {{1.5e308}},
      {{1.5e308, 1.5e308}},
      {{-1e308, 1e308}},
      {{0, 5e-324}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.masses.back());
    SheetData d;
    for (double mass : c.masses) {
      d.chart.push_back({"W1", mass, 0.5, true, false});
    }
    std::string part = Part(d);
    EXPECT_EQ(11, Count(part, " y2=\"401.0\"/>"));
    EXPECT_TRUE(Contains(part, ">0</text>"));
    EXPECT_TRUE(Contains(part, "<text x=\"736.0\" y=\"414.0\" text-anchor=\"middle\">1000</text>"));
    EXPECT_FALSE(Contains(part, "nan"));
  }
}

TEST(WriteSheetDesign, ListsLighterSectionsByMassWithTheirReasons) {
  SheetData d = BeamFixture();
  d.lighter = {{"W2", 20, "1", "Mf/Mr", 1.1, "Mf/Mr above 1"},
               {"W1", 13, "4", "class 4", std::nullopt, "class 4"},
               {"W3", 20, "2", "Mf/Mr", 1.05, "Mf/Mr above 1"}};
  std::string part = Part(d);
  std::size_t w1 = part.find("<th scope=\"row\">W1</th>");
  std::size_t w2 = part.find("<th scope=\"row\">W2</th>");
  std::size_t w3 = part.find("<th scope=\"row\">W3</th>");
  ASSERT_NE(std::string::npos, w1);
  EXPECT_LT(w1, w2);
  EXPECT_LT(w2, w3);  // equal masses keep their order
  EXPECT_TRUE(Contains(part, "<td class=\"num\">\xE2\x80\x94</td><td class=\"fail\">class 4</td>"));
}

TEST(WriteSheetDesign, ListsTheFiveNearestInMassThenOneLineForTheRest) {
  // Nine lighter rows of 10 to 18 kg/m, the lightest class 4: the five of 14
  // to 18 kg/m are listed, and the four of 10 to 13 counted.
  SheetData d = BeamFixture();
  d.lighter.clear();
  for (int i = 8; i >= 0; --i) {
    std::string name = "W" + std::to_string(100 + i);
    if (i == 0) {
      d.lighter.push_back({name, 10.0 + i, "4", "class 4", std::nullopt, "class 4"});
    } else {
      d.lighter.push_back({name, 10.0 + i, "1", "Mf/Mr", 2.0 - 0.1 * i, "fails Mf/Mr"});
    }
  }
  std::string part = Part(d);
  for (int i = 4; i <= 8; ++i) {
    EXPECT_TRUE(Contains(part, "<th scope=\"row\">W" + std::to_string(100 + i) + "</th>")) << i;
  }
  EXPECT_FALSE(Contains(part, "<th scope=\"row\">W103</th>"));
  EXPECT_TRUE(Contains(part, "<p class=\"rest\">and 4 lighter sections that fail (the lightest "
                             "W100: class 4)</p>"));
  // One left over names itself, with its check and ratio: 2.0 - 0.1 x 3 = 1.7.
  d.lighter.resize(6);
  EXPECT_TRUE(Contains(Part(d), "<p class=\"rest\">and 1 lighter section that fails (the "
                                "lightest W103: Mf/Mr 1.700)</p>"));
  d.lighter.resize(5);
  EXPECT_FALSE(Contains(Part(d), "class=\"rest\""));
}

TEST(WriteSheetDesign, ARestWithRowsLeftOutByTheLimitsSaysSoAndGivesTheReason) {
  // Seven lighter rows of 10 to 16 kg/m; the two lightest were left out by
  // a depth limit: they have no check, and the line gives their reason.
  SheetData d = BeamFixture();
  d.lighter.clear();
  for (int i = 6; i >= 0; --i) {
    std::string name = "W" + std::to_string(100 + i);
    if (i < 2) {
      d.lighter.push_back({name, 10.0 + i, "", "", std::nullopt, "left out: d = 312 mm > 300 mm"});
    } else {
      d.lighter.push_back({name, 10.0 + i, "1", "Mf/Mr", 1.5, "fails Mf/Mr"});
    }
  }
  EXPECT_TRUE(Contains(Part(d), "<p class=\"rest\">and 2 lighter sections that fail or are left "
                                "out (the lightest W100: left out: d = 312 mm &gt; 300 mm)</p>"));
  d.lighter.resize(6);  // W101 alone is left over
  EXPECT_TRUE(Contains(Part(d), "<p class=\"rest\">and 1 lighter section left out (the lightest "
                                "W101: left out: d = 312 mm &gt; 300 mm)</p>"));
}

TEST(WriteSheetDesign, LeavesOutTheEffectiveLengthOfADesignWithoutK) {
  // The beam fixture leaves sweeps unset, and this absence, not the kind of design, is what it
  // offers the writer to go by.
  EXPECT_FALSE(Contains(Part(BeamFixture()), "Effective length"));
  std::string column = Part(ColumnFixture());
  // The third sweep of the fixture has its restart flag set; the number is its position in the
  // list, counted from 1.
  EXPECT_TRUE(Contains(column, "<th scope=\"row\">3 (restart)</th>"));
  EXPECT_TRUE(Contains(column, "<td>K refined from upper beam: W310x97&lt;script"));
}

TEST(WriteSheetDesign, TellsWhatFollowedEachSweep) {
  // The fixture's sweeps: a refinement, a selection that failed under its
  // own K, and the restart whose selection held.
  std::string column = Part(ColumnFixture());
  EXPECT_TRUE(Contains(column,
                       "<th scope=\"row\">2</th><td class=\"num\">0.699</td>"
                       "<td>W250x67</td><td>the selection did not pass: searched again</td>"));
  EXPECT_TRUE(Contains(column,
                       "<th scope=\"row\">3 (restart)</th><td class=\"num\">0.699</td>"
                       "<td>W250x73</td><td>the selection held: final block</td>"));
}

TEST(WriteSheetDesign, StatesTheVerdictInWordsBesideItsColour) {
  EXPECT_TRUE(
      Contains(Part(ColumnFixture()), "<p class=\"verdict ok\">\xE2\x9C\x93 Verdict: passes</p>"));
  EXPECT_TRUE(Contains(Part(BeamFixture()),
                       "<p class=\"verdict fail\">\xE2\x9C\x97 Verdict: Warning CHOSEN SECTION "
                       "DOES NOT PASS ALL CHECKS!</p>"));
  EXPECT_TRUE(Contains(Part(BeamFixture()), "<td class=\"fail\">FAIL</td><td>13.6</td>"));
  EXPECT_FALSE(Contains(Part(BeamFixture()), "Verdict: passes"));
}

}  // namespace quelt

namespace quelt {

TEST(WriteScheduleRow, ColoursTheRatioAsPrintedGreenToPoint9AmberTo1RedAbove) {
  // The colour follows the 3 decimals shown: 0.9004 shows 0.900, 1.0004
  // shows 1.000.
  struct Case {
    double ratio;
    bool passes;
    const char* cell;
  };
  const Case cases[] = {
      {0.5, true, "<td class=\"num util-green\">0.500</td>"},
      {0.9004, true, "<td class=\"num util-green\">0.900</td>"},
      {0.9005, true, "<td class=\"num util-amber\">0.901</td>"},
      {1.0004, true, "<td class=\"num util-amber\">1.000</td>"},
      {1.0005, true, "<td class=\"num util-red\">1.001</td>"},
      {0.5, false, "<td class=\"num util-red\">0.500</td>"},  // a member that does not pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    std::ostringstream out;
    WriteScheduleRow(out, {"C<1>", "#member-1", "Column design", "W310x97", "Cf/Cr", c.ratio,
                           c.passes, std::nullopt});
    EXPECT_TRUE(Contains(out.str(), c.cell)) << out.str();
    EXPECT_TRUE(Contains(out.str(), "<th scope=\"row\"><a href=\"#member-1\">C&lt;1&gt;</a></th>"));
  }
  std::ostringstream error;
  WriteScheduleRow(error, {"row 2", "", "column", "", "", std::nullopt, false,
                           std::string("row 2, L: Please enter a value greater than 0.")});
  EXPECT_TRUE(Contains(error.str(), "<th scope=\"row\">row 2</th><td>column</td>"));
  EXPECT_TRUE(Contains(error.str(), "<td class=\"util-error\">not designed: row 2, L: Please "
                                    "enter a value greater than 0.</td>"));
}

TEST(WriteScheduleEnd, CountsTheMembersInTheirOwnNumber) {
  struct Case {
    ScheduleCounts counts;
    const char* text;
  };
  const Case cases[] = {
      {{9, 1, 1}, "11 members: 9 pass, 1 does not, 1 not designed"},
      {{1, 0, 0}, "1 member: 1 passes, 0 do not, 0 not designed"},
      {{0, 2, 0}, "2 members: 0 pass, 2 do not, 0 not designed"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    WriteScheduleEnd(out, c.counts);
    EXPECT_TRUE(Contains(out.str(), std::string("<p class=\"counts\">") + c.text + "</p>"))
        << out.str();
  }
}

}  // namespace quelt
