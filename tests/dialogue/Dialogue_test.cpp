/*
 * Feeds scripted answers through a MemoryConsole to the functions that question the user, then
 * compares both the values returned and the text printed. PreliminaryK and MomentGradientFactor
 * are tested alone first, and AskAndDesign then runs whole designs that put their questions in
 * sequence. A script has to hold its answers in the order of the questions, one per line, because
 * a question left without an answer ends in InputEnded. Printed text is compared character for
 * character, so a changed space or newline in a prompt fails these tests.
 */
#include "dialogue/Dialogue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <variant>

#include "TestCatalogue.h"
#include "console/MemoryConsole.h"

namespace quelt {

namespace {

// The four prompts run together because the console's output holds only what the program prints,
// not the typed answers or their newlines. Their order is also the order of the numbers in the
// scripts below: Mmax, Ma, Mb, Mc.
const char* const kMomentDialogue =
    "w2 for LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:\n"
    "Enter maximum moment (Mmax) kNm - no negative-: "
    "Enter moment at 1/4 of unbraced segment (Ma) kNm: "
    "Enter moment at 2/4 of unbraced segment (Mb) kNm: "
    "Enter moment at 3/4 of unbraced segment (Mc) kNm: ";

}  // namespace

// Answer 2 is given to all three menus. It yields 0.981248 for the column and the beam-column but
// 0.8 for the beam, so the last line depends on the member as well as the menu text.
TEST(PreliminaryK, MenusOfTheThreeDesigns) {
  struct Case {
    Member member;
    const char* output;
  };
  const Case cases[] = {
      {Member::Column,
       "\nPREELIMINARY (ASSUMPTION) K CALCULATION:\n"
       "The following calculations are for sidesway prevented frames:\n"
       "If BOTH ends are PINNED and not connected to ground PRESS 1:\n"
       "If LOWER end is pinned to the GROUND and UPPER END IS PINNED PRESS 2:\n"
       "If LOWER end is pinned to the GROUND and UPPER END IS FIXED PRESS 3:\n"
       "If BOTH ends are FIXED and not connected to ground PRESS 4:\n"
       "K = 0.981248\n\n"},
      {Member::Beam,
       "\nPREELIMINARY (ASSUMPTION) K CALCULATION:\n"
       "The following calculations are for sidesway prevented frames:\n"
       "If BOTH ends are PINNED | PRESS 1:\n"
       "If LEFT end is PINNED and RIGHT end IS FIXED | PRESS 2:\n"
       "If LEFT end is FIXED and RIGHT end IS PINNED | PRESS 3:\n"
       "If BOTH ends are FIXED | PRESS 4:\n"
       "K = 0.800000\n\n"},
      // No heading: the intro itself begins with an empty line.
      {Member::BeamColumn,
       "\nThe following calculations are for sidesway prevented frames:\n"
       "If BOTH ends are PINNED and not connected to ground PRESS 1:\n"
       "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS PINNED "
       "PRESS 2:\n"
       "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS FIXED "
       "PRESS 3:\n"
       "If BOTH ends are FIXED and not connected to ground PRESS 4:\n"
       "K = 0.981248\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.member));
    MemoryConsole con("2\n");
    PreliminaryK(con, c.member);
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(PreliminaryK, KOfEachAnswer) {
  struct Case {
    Member member;
    int select;
    // Compared exactly with the returned K, which must therefore keep full precision:
    // 0.9812480497004696 is returned where 0.981248 is printed.
    double K;
    const char* line;
  };
  const Case cases[] = {
      {Member::Column, 1, 1.0, "K = 1.000000\n\n"},
      {Member::Column, 2, 0.9812480497004696, "K = 0.981248\n\n"},
      {Member::Column, 3, 0.8, "K = 0.800000\n\n"},
      {Member::Column, 4, 0.65, "K = 0.650000\n\n"},
      {Member::Beam, 1, 1.0, "K = 1.000000\n\n"},
      {Member::Beam, 2, 0.8, "K = 0.800000\n\n"},
      {Member::Beam, 3, 0.8, "K = 0.800000\n\n"},
      {Member::Beam, 4, 0.65, "K = 0.650000\n\n"},
      {Member::BeamColumn, 1, 1.0, "K = 1.000000\n\n"},
      {Member::BeamColumn, 2, 0.9812480497004696, "K = 0.981248\n\n"},
      {Member::BeamColumn, 3, 0.8, "K = 0.800000\n\n"},
      {Member::BeamColumn, 4, 0.65, "K = 0.650000\n\n"},
  };
  for (const Case& c : cases) {
    // The member goes in the tens and the answer in the units, so one number identifies the
    // failing case; this works because the answers stay below 10.
    SCOPED_TRACE(static_cast<int>(c.member) * 10 + c.select);
    MemoryConsole con(std::to_string(c.select) + "\n");
    PreliminaryAnswer answer = PreliminaryK(con, c.member);
    EXPECT_EQ(c.select, answer.select);
    EXPECT_EQ(c.K, answer.K);
    const std::string& out = con.output();
    // Output shorter than the expected line would make the unsigned subtraction below wrap round
    // and substr throw, so the test stops here instead.
    ASSERT_GE(out.size(), std::string(c.line).size());
    EXPECT_EQ(c.line, out.substr(out.size() - std::string(c.line).size()));
  }
}

TEST(PreliminaryK, UnderTheOwnKSearchGivesNoKForEndConditions3And4) {
  // Their K is each row's own, worked out later from the framing members.
  const char* const Ks[] = {"K = 1.000000\n\n", "K = 0.981248\n\n", "", ""};
  // The same answers 3 and 4 give 0.8 and 0.65 when the third argument is left out, as in the test
  // before this one.
  for (int select = 1; select <= 4; ++select) {
    SCOPED_TRACE(select);
    MemoryConsole con(std::to_string(select) + "\n");
    PreliminaryAnswer answer = PreliminaryK(con, Member::Column, KSearch::OwnK);
    EXPECT_EQ(select, answer.select);
    const std::string& out = con.output();
    // The last ":\n" is the end of the fourth menu line, since a K line has no colon. Comparing
    // from there to the end proves that nothing at all is printed after the menu for answers 3 and
    // 4.
    EXPECT_EQ(std::string(":\n") + Ks[select - 1], out.substr(out.rfind(":\n")));
  }
}

// A number out of range and a text that is no number get different messages. In the third script,
// 5 brings the range prompt, abc brings the whole-number message and the range prompt once more, 0
// brings the range prompt again, and 4 is accepted. When abc is the very first answer, only the
// whole-number message appears.
TEST(PreliminaryK, AsksAgainUntilTheAnswerIs1To4) {
  struct Case {
    const char* input;
    int select;
    const char* tail;  // everything after the fourth option line
  };
  const Case cases[] = {
      {"5\n3\n", 3, "Please enter 1, 2, 3 or 4: K = 0.800000\n\n"},
      {"abc\n1\n", 1, "Please enter a whole number.\nK = 1.000000\n\n"},
      {"5\nabc\n0\n4\n", 4,
       "Please enter 1, 2, 3 or 4: Please enter a whole number.\n"
       "Please enter 1, 2, 3 or 4: Please enter 1, 2, 3 or 4: K = 0.650000\n\n"},
  };
  // The final newline is part of the searched text, so the tail starts exactly at the first
  // character printed after the menu.
  const std::string menuend = "If BOTH ends are FIXED and not connected to ground PRESS 4:\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    EXPECT_EQ(c.select, PreliminaryK(con, Member::Column).select);
    const std::string& out = con.output();
    std::size_t end = out.find(menuend);
    // If the menu line were missing, npos plus the length would wrap to a small offset and a
    // misleading tail would be compared.
    ASSERT_NE(std::string::npos, end);
    EXPECT_EQ(c.tail, out.substr(end + menuend.size()));
  }
  // The refused 5 is the last line of input, so the repeated question finds nothing to read. It
  // has to throw rather than loop or return the refused answer.
  MemoryConsole ended("5\n");
  EXPECT_THROW(PreliminaryK(ended, Member::Column), InputEnded);
}

TEST(MomentGradientFactor, ValuesAndWarnings) {
  // w2 = 4 Mmax / sqrt(Mmax^2 + 4 Ma^2 + 7 Mb^2 + 4 Mc^2).
  struct Case {
    const char* input;
    double w2;
    // What follows the four prompts. Above 2.5 and with no cap, the warning stands in place of the
    // w2 line.
    const char* tail;
  };
  const Case cases[] = {
      // 400 / sqrt(16 * 10000) = 1.
      {"100\n100\n100\n100\n", 1.0, "\nw2: 1.000000\n\n"},
      // 400 / sqrt(10000 + 22500 + 70000 + 22500) = 400 / 353.553391 = 1.131371.
      {"100\n75\n100\n75\n", 1.131370849898476, "\nw2: 1.131371\n\n"},
      // 400 / sqrt(10000) = 4: warned, and kept uncapped.
      {"100\n0\n0\n0\n", 4.0, "\nWARNING W2 > 2.5\n\n"},
      // 40 / sqrt(100 + 64 + 28 + 64) = 40 / 16 = 2.5 exactly: every step is
      // exact in doubles, and 2.5 itself is printed without a warning.
      {"10\n4\n2\n4\n", 2.5, "\nw2: 2.500000\n\n"},
      // A gradient with Ma != Mc: 400 / sqrt(10000 + 4 * 10000 + 7 * 2500 + 0)
      // = 400 / sqrt(67500) = 400 / 259.807621 = 1.539601.
      {"100\n100\n50\n0\n", 1.539600717839002, "\nw2: 1.539601\n\n"},
      // Negative moments at the quarter points keep w2 as their squares give it.
      {"100\n-75\n-100\n-75\n", 1.131370849898476, "\nw2: 1.131371\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    // An infinite cap leaves every finite w2 as it was calculated.
    double w2 = MomentGradientFactor(con, std::numeric_limits<double>::infinity());
    EXPECT_NEAR(c.w2, w2, 1e-12);
    EXPECT_EQ(std::string(kMomentDialogue) + c.tail, con.output());
  }
}

// With a finite cap the warning is followed by a w2 line showing the capped value, so a w2 of 4
// prints both the warning and 2.500000.
TEST(MomentGradientFactor, CappedAt2Point5) {
  struct Case {
    const char* input;
    double w2;
    const char* tail;
  };
  const Case cases[] = {
      // 400 / sqrt(10000) = 4: warned, then taken as 2.5.
      {"100\n0\n0\n0\n", 2.5, "\nWARNING W2 > 2.5\n\nw2: 2.500000\n\n"},
      // 2.5 exactly is no warning and needs no cap.
      {"10\n4\n2\n4\n", 2.5, "\nw2: 2.500000\n\n"},
      {"100\n100\n100\n100\n", 1.0, "\nw2: 1.000000\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    // Exact equality holds because the squares, sums and roots in these cases are whole numbers,
    // such as sqrt(160000) = 400.
    EXPECT_EQ(c.w2, MomentGradientFactor(con, 2.5));
    EXPECT_EQ(std::string(kMomentDialogue) + c.tail, con.output());
  }
  // Without a cap the warned value is kept.
  MemoryConsole uncapped("100\n0\n0\n0\n");
  EXPECT_EQ(4.0, MomentGradientFactor(uncapped, std::numeric_limits<double>::infinity()));
  EXPECT_EQ(std::string(kMomentDialogue) + "\nWARNING W2 > 2.5\n\n", uncapped.output());
}

// The dialogue's answers reach the design's result as values: every input
// of the design's kind and the framing members of each refinement, here the
// same W310x95 at both ends of each (TestCatalogue's ordinary row).
TEST(AskAndDesign, TheResultCarriesTheInputsAndEachRefinementsFramingAnswers) {
  SectionTable sections = TestCatalogue();
  // The answers for one column refinement: the section at one end, the 2 expected back as select2,
  // then the section at the other end. The script below appends it twice, enough for two
  // refinements.
  const std::string column = "310\n95\n2\n310\n95\n";
  struct Case {
    DesignKind kind;
    std::string answers;
    // Expected in each refinement's framing answers. The column script has no answer for select3,
    // which is expected to be 0.
    int select2, select3;
  };
  const Case cases[] = {
      {DesignKind::Column, "2500\n3500\n8000\n4\n" + column + column, 2, 0},
      {DesignKind::Beam, "300\n6000\n3500\n4\n100\n75\n100\n75\n310\n95\n1\n2\n310\n95\n1\n2\n",
       1, 2},
      {DesignKind::BeamColumn,
       "2000\n100\n4000\n3500\n3\n0.6\n100\n90\n80\n70\n1\n310\n95\n2\n1\n310\n95\n"
       "310\n95\n2\n1\n310\n95\n",
       2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DesignName(c.kind));
    MemoryConsole con(c.answers);
    DesignResult r = AskAndDesign(con, c.kind, sections);
    // The numeric value of DesignKind must match the position of its inputs type in the variant.
    // The test stops on a mismatch because each get_if below would then return null for the
    // expected type and its checks would be skipped silently.
    ASSERT_EQ(static_cast<std::size_t>(c.kind), r.inputs.index());
    if (const ColumnInputs* in = std::get_if<ColumnInputs>(&r.inputs)) {
      EXPECT_EQ(2500, in->Cf);
      EXPECT_EQ(3500, in->L);
      EXPECT_EQ(8000, in->Lu);
      EXPECT_EQ(4, in->ends);
    }
    if (const BeamInputs* in = std::get_if<BeamInputs>(&r.inputs)) {
      EXPECT_EQ(300, in->Mf);
      EXPECT_EQ(6000, in->L);
      EXPECT_EQ(3500, in->Lu);
      EXPECT_EQ(4, in->ends);
      // The moments are scripted as 100, 75, 100, 75, and Mc is the last of them.
      EXPECT_EQ(75, in->moments.Mc);
    }
    if (const BeamColumnInputs* in = std::get_if<BeamColumnInputs>(&r.inputs)) {
      EXPECT_EQ(100, in->Mf);
      EXPECT_EQ(3, in->ends);
      EXPECT_EQ(0.6, in->w1);
      // Ma is the second of the scripted moments 100, 90, 80, 70. Four different numbers make a
      // swapped pair visible.
      EXPECT_EQ(90, in->moments.Ma);
      EXPECT_EQ(1, in->braced);
    }
    // One refinement after every sweep but the last (no restart here).
    ASSERT_FALSE(r.framings.empty());
    // Three sweeps in the history, for example, go with two framings.
    EXPECT_EQ(r.iteration.history.size() - 1, r.framings.size());
    for (const FramingAnswers& a : r.framings) {
      // The rows are indexes into the section table, so they only have meaning with the same table
      // that was passed to AskAndDesign.
      EXPECT_EQ("W310x95", Designation(sections[a.rows.input3]));
      // A beam's script names one section per refinement, so there is no second section to
      // compare.
      if (c.kind != DesignKind::Beam) {
        EXPECT_EQ("W310x95", Designation(sections[a.rows.input6]));
      }
      EXPECT_EQ(c.select2, a.select2);
      EXPECT_EQ(c.select3, a.select3);
    }
  }
}

}  // namespace quelt
