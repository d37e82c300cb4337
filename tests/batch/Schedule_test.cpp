#include "batch/Schedule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BeamColumnDesign.h"
#include "BeamDesign.h"
#include "ColumnDesign.h"
#include "TestCatalogue.h"
#include "TestText.h"
#include "console/MemoryConsole.h"
#include "dialogue/Dialogue.h"

namespace quelt {

namespace {

using Fields = std::vector<std::string>;
using Row = std::map<std::string, std::string>;

// Every column a schedule may name, in the order of this header.
const Fields kHeader = {"id",    "design", "Cf",    "Mf",      "Vf",       "L",
                        "Lu",    "ends",   "w1",    "braced",  "Mmax",     "Ma",
                        "Mb",    "Mc",     "member1", "member2", "support1", "support2"};

ScheduleHeader FullHeader() {
  ScheduleHeader header;
  EXPECT_EQ("", ReadHeader(kHeader, header));
  return header;
}

// The fields of a data row under kHeader; a column not in `row` is empty.
Fields RowFields(const Row& row) {
  Fields fields;
  for (const std::string& column : kHeader) {
    auto it = row.find(column);
    fields.push_back(it == row.end() ? "" : it->second);
  }
  return fields;
}

// The test catalogue with a second designation, W250x73, in row 5, so that
// the two framing members of a refinement can be told apart.
SectionTable Catalogue() {
  SectionTable sections = TestCatalogue();
  sections[5] = Renamed(OrdinarySection(), 250, 73);
  return sections;
}

// One member of each design, every answer distinct where the dialogue could
// take one for another.
const Row kColumn = {{"id", "C1"},      {"design", "column"},    {"Cf", "2500"},
                     {"L", "3500"},     {"Lu", "8000"},          {"ends", "4"},
                     {"member1", "W310x95"}, {"support1", "2"}, {"member2", "W250x73"}};
const Row kBeam = {{"id", "B1"},    {"design", "beam"}, {"Mf", "300"},        {"L", "6000"},
                   {"Lu", "3500"},  {"ends", "3"},      {"Mmax", "100"},      {"Ma", "75"},
                   {"Mb", "100"},   {"Mc", "-75"},      {"member1", "W250x73"}, {"support1", "1"},
                   {"support2", "2"}};
const Row kBeamColumn = {{"id", "BC1"},   {"design", "beam-column"}, {"Cf", "2000"},
                         {"Mf", "100"},   {"L", "4000"},             {"Lu", "3500"},
                         {"ends", "2"},   {"w1", "0.6"},             {"Mmax", "90"},
                         {"Ma", "80"},    {"Mb", "70"},              {"Mc", "60"},
                         {"braced", "1"}, {"member1", "W310x95"},    {"support1", "1"},
                         {"support2", "2"}, {"member2", "W250x73"}};

Row With(Row row, const std::string& column, const std::string& value) {
  row[column] = value;
  return row;
}

// The report of the design of `member` answered from its row, and its result.
std::string RowReport(const ScheduleMember& member, const SectionTable& sections,
                      DesignResult* result = nullptr) {
  MemoryConsole con("");
  RowAnswers answers(con, member, sections, Rules{});
  DesignResult r = AskAndDesign(con, answers, member.kind, sections, Rules{});
  if (result) *result = r;
  return con.output();
}

// The report of the same design typed at a piped menu: `answers`, then
// `refinement` at every refinement.
std::string TypedReport(DesignKind kind, const std::string& answers, const std::string& refinement,
                        const SectionTable& sections) {
  std::string typed = answers;
  for (int k = 0; k < 20; ++k) typed += refinement;
  MemoryConsole con(typed);
  AskAndDesign(con, kind, sections, Rules{});
  return con.output();
}

std::string Read(const Row& row, long number, ScheduleMember& member) {
  return ReadMember(FullHeader(), RowFields(row), number, Catalogue(), Rules{}, member);
}

}  // namespace

TEST(ReadHeader, MapsEachColumnToItsFieldAndRefusesAHeaderItCannotUse) {
  struct Case {
    Fields fields;
    const char* refusal;
  };
  const Case cases[] = {
      {{"id", "design"}, ""},
      {{" L ", "id", "design\t"}, ""},  // names without the spaces around them
      {{"id", "design", "Colour"}, "unknown column \"Colour\""},
      {{"id", "design", "cf"}, "unknown column \"cf\""},  // names keep their case
      {{"id", "design", ""}, "unknown column \"\""},
      {{"id", "design", "L", " L"}, "the column \"L\" is named twice"},
      {{"design", "Cf"}, "the header needs the columns id and design"},
      {{"id", "Cf"}, "the header needs the columns id and design"},
      {{}, "the header needs the columns id and design"},
      {{"id", "design", "note"}, ""},  // free text
      // A spreadsheet saved in a locale that writes decimal commas.
      {{"id;design;Cf;L"}, "the schedule's columns are separated by ';': save it with commas"},
      {{"id;design", "L"}, "unknown column \"id;design\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    ScheduleHeader header;
    EXPECT_EQ(c.refusal, ReadHeader(c.fields, header));
  }
  ScheduleHeader header;
  ASSERT_EQ("", ReadHeader({" L ", "id", "design"}, header));
  EXPECT_EQ("row", Field(header, {"3500", "row", "column"}, "id"));
  EXPECT_EQ("3500", Field(header, {"3500", "row", "column"}, "L"));
  EXPECT_EQ("", Field(header, {"3500", "row", "column"}, "Lu"));  // no such column
  EXPECT_EQ("", Field(header, {"3500"}, "design"));                // a short row
}

// A row's report is the report of a piped menu run typed with its answers
// in the dialogue's order.
TEST(ReadMember, GivesTheAnswersInTheOrderTheDialogueAsksThem) {
  // Column: Cf, L, Lu, the end condition; at each refinement the upper beam
  // (two numbers), the support answer, the lower beam.
  // Beam: Mf, L, Lu, the end condition, Mmax, Ma, Mb, Mc; at each refinement
  // the column and the two support answers.
  // Beam-column: Cf, Mf, L, Lu, the end condition, w1, Mmax, Ma, Mb, Mc,
  // braced; at each refinement the upper member, the two support answers and
  // the lower member.
  struct Case {
    const Row* row;
    DesignKind kind;
    const char* answers;
    const char* refinement;
  };
  const Case cases[] = {
      {&kColumn, DesignKind::Column, "2500\n3500\n8000\n4\n", "310\n95\n2\n250\n73\n"},
      {&kBeam, DesignKind::Beam, "300\n6000\n3500\n3\n100\n75\n100\n-75\n", "250\n73\n1\n2\n"},
      {&kBeamColumn, DesignKind::BeamColumn, "2000\n100\n4000\n3500\n2\n0.6\n90\n80\n70\n60\n1\n",
       "310\n95\n1\n2\n250\n73\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row->at("design"));
    ScheduleMember member;
    EXPECT_EQ("", Read(*c.row, 1, member));
    EXPECT_EQ(c.row->at("id"), member.id);
    EXPECT_EQ(c.kind, member.kind);
    const SectionTable sections = Catalogue();
    std::string report = RowReport(member, sections);
    EXPECT_TRUE(Contains(report, "Final Section chosen is: "));
    EXPECT_EQ(TypedReport(c.kind, c.answers, c.refinement, sections), report);
  }
}

TEST(ReadMember, TakesEachValueAsTheDialogueWouldAndKeepsItsDigits) {
  ScheduleMember member;
  Row row = With(With(With(kColumn, "Cf", " 2.5e3\t"), "member1", "w310.0X95.00"), "L", "+3500");
  EXPECT_EQ("", Read(row, 1, member));
  const SectionTable sections = Catalogue();
  DesignResult r;
  std::string report = RowReport(member, sections, &r);
  EXPECT_EQ(2500, *NamedInputs(r).Cf);
  EXPECT_EQ(3500, *NamedInputs(r).L);
  EXPECT_EQ(TypedReport(DesignKind::Column, "2.5e3\n+3500\n8000\n4\n",
                        "310.0\n95.00\n2\n250\n73\n", sections),
            report);
  // Support and braced answers are taken as typed: any whole number.
  ScheduleMember other;
  EXPECT_EQ("", Read(With(kBeamColumn, "braced", "7"), 1, other));
}

TEST(ReadMember, RefusesAValueWithTheWordsOfItsPrompt) {
  struct Case {
    Row row;
    const char* refusal;
  };
  const std::string longnumber(kLongestToken + 1, '1');
  const Case cases[] = {
      {With(kColumn, "Cf", "abc"), "row 7, Cf: Please enter a number."},
      {With(kColumn, "Cf", "2500kN"), "row 7, Cf: Please enter a number."},
      {With(kColumn, "Cf", "25 00"), "row 7, Cf: Please enter a number."},  // two answers
      {With(kColumn, "Cf", "inf"), "row 7, Cf: Please enter a number."},
      {With(kColumn, "Cf", "\n2500"), "row 7, Cf: Please enter a number."},  // a quoted line break
      {With(kColumn, "Cf", longnumber), "row 7, Cf: Please enter a number."},
      {With(kColumn, "Cf", "-1"), "row 7, Cf: Please enter a value of 0 or more."},
      {With(kColumn, "L", "-3500"), "row 7, L: Please enter a value greater than 0."},
      {With(kColumn, "L", ""), "row 7, L: Please enter a number."},
      {With(kBeam, "Lu", "0"), "row 7, Lu: Please enter a value greater than 0."},
      {With(kBeam, "Mf", "-300"), "row 7, Mf: Please enter a value of 0 or more."},
      {With(kBeam, "Mmax", "0"), "row 7, Mmax: Please enter a value greater than 0."},
      {With(kBeam, "Mc", "x"), "row 7, Mc: Please enter a number."},
      {With(kBeamColumn, "w1", "1.2"), "row 7, w1: Please enter a value from 0.4 to 1.0."},
      {With(kBeamColumn, "w1", "0.39"), "row 7, w1: Please enter a value from 0.4 to 1.0."},
      {With(kColumn, "ends", "5"), "row 7, ends: Please enter 1, 2, 3 or 4."},
      {With(kColumn, "ends", "0"), "row 7, ends: Please enter 1, 2, 3 or 4."},
      {With(kColumn, "ends", "2.5"), "row 7, ends: Please enter a whole number."},
      {With(kBeamColumn, "braced", "yes"), "row 7, braced: Please enter a whole number."},
      {With(kBeam, "support2", "99999999999"), "row 7, support2: Please enter a whole number."},
      {With(kColumn, "support1", ""), "row 7, support1: Please enter a whole number."},
      {With(kColumn, "member1", "W310x96"),
       "row 7, member1: W310.000000x96.000000 is not in Sections.txt. Please enter another "
       "section."},
      // Underflows to a denormal, as the typed answer does, and is not there.
      {With(kColumn, "member1", "W1e-310x95"),
       "row 7, member1: W0.000000x95.000000 is not in Sections.txt. Please enter another "
       "section."},
      {With(kColumn, "member2", "310x95"),
       "row 7, member2: Please enter a section such as W310x97."},
      {With(kColumn, "member2", "W310"), "row 7, member2: Please enter a section such as W310x97."},
      {With(kColumn, "member2", "W310xabc"),
       "row 7, member2: Please enter a section such as W310x97."},
      {With(kColumn, "member2", "W310 x95"),
       "row 7, member2: Please enter a section such as W310x97."},
      {With(kColumn, "member2", ""), "row 7, member2: Please enter a section such as W310x97."},
      {With(kColumn, "design", "truss"),
       "row 7, design: \"truss\" is no design: column, beam or beam-column."},
      {With(kColumn, "design", "Column"),
       "row 7, design: \"Column\" is no design: column, beam or beam-column."},
      {With(kColumn, "id", ""), "row 7, id: every member needs an id."},
      // A value the design does not read would look checked while it is not.
      {With(kColumn, "Mf", "5"), "row 7, Mf: a column design reads no Mf; leave it empty."},
      {With(kColumn, "Vf", "50"), "row 7, Vf: a column design reads no Vf; leave it empty."},
      {With(kBeam, "w1", "0.6"), "row 7, w1: a beam design reads no w1; leave it empty."},
      {With(kBeam, "member2", "W310x95"),
       "row 7, member2: a beam design reads no member2; leave it empty."},
      {With(kBeamColumn, "Vf", "1"),
       "row 7, Vf: a beam-column design reads no Vf; leave it empty."},
      // The first refusal in the order of the dialogue is the one named.
      {With(With(kColumn, "member1", "x"), "Lu", "x"), "row 7, Lu: Please enter a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    ScheduleMember member;
    EXPECT_EQ(c.refusal, Read(c.row, 7, member));
  }
}

TEST(ReadMember, RefusesAValueBeyondTheHeadersColumns) {
  ScheduleHeader header;
  ASSERT_EQ("", ReadHeader({"id", "design", "Cf", "L", "Lu", "ends", "member1", "support1",
                            "member2"},
                           header));
  Fields fields = {"C1", "column", "2500", "3500", "8000", "4", "W310x95", "2", "W250x73"};
  ScheduleMember member;
  EXPECT_EQ("", ReadMember(header, fields, 1, Catalogue(), Rules{}, member));
  fields.insert(fields.end(), {"", " "});  // as a spreadsheet pads a row
  EXPECT_EQ("", ReadMember(header, fields, 1, Catalogue(), Rules{}, member));
  fields.push_back("x");
  EXPECT_EQ("row 4, field 12: \"x\" stands beyond the header's 9 columns.",
            ReadMember(header, fields, 4, Catalogue(), Rules{}, member));
}

// A refinement whose member the catalogue does not hold ends the row's
// design with its refusal; typed answers would be asked again for ever.
TEST(RowAnswers, AMemberNotInTheCatalogueEndsTheDesign) {
  ScheduleMember member;
  ASSERT_EQ("", Read(kColumn, 3, member));
  // The row was read against a catalogue with W250x73; the one it is
  // designed with has no such row.
  SectionTable sections = TestCatalogue();
  sections.name = "the test catalogue";
  try {
    RowReport(member, sections);
    ADD_FAILURE() << "no refusal";
  } catch (const RowRefused& refused) {
    EXPECT_EQ("row 3, member2: W250.000000x73.000000 is not in the test catalogue. Please "
              "enter another section.",
              refused.why);
  }
}

// The answers of a row take each design through its whole dialogue: no
// question refused, none left without an answer, each value where it belongs.
TEST(ReadMember, ItsAnswersTakeTheDesignToItsFinalBlock) {
  const SectionTable sections = Catalogue();
  ScheduleMember member;
  ASSERT_EQ("", Read(kColumn, 1, member));
  MemoryConsole column("");
  RowAnswers columnanswers(column, member, sections, Rules{});
  DesignResult r = AskAndDesign(column, columnanswers, DesignKind::Column, sections, Rules{});
  EXPECT_EQ(2500, *NamedInputs(r).Cf);
  EXPECT_EQ(3500, *NamedInputs(r).L);
  EXPECT_EQ(8000, *NamedInputs(r).Lu);
  EXPECT_TRUE(Contains(column.output(), "K = 0.650000\n"));
  // The upper beam is W310x95, the lower W250x73: both are found.
  EXPECT_TRUE(Contains(column.output(), "\nSection chosen: W310.000000x95.000000 \n\n"
                                        "Is one end not supported?"));
  EXPECT_TRUE(Contains(column.output(), "\nSection chosen: W250.000000x73.000000 \n\n"));
  EXPECT_FALSE(Contains(column.output(), "Please enter"));
  EXPECT_TRUE(Contains(column.output(), "Final Section chosen is: "));

  member = ScheduleMember();
  ASSERT_EQ("", Read(kBeam, 1, member));
  MemoryConsole beam("");
  RowAnswers beamanswers(beam, member, sections, Rules{});
  r = AskAndDesign(beam, beamanswers, DesignKind::Beam, sections, Rules{});
  EXPECT_EQ(300, *NamedInputs(r).Mf);
  EXPECT_EQ(6000, *NamedInputs(r).L);
  // End condition 3: K 0.8. w2 = 4 * 100 / sqrt(100^2 + 4 * 75^2 + 7 * 100^2
  // + 4 * 75^2) = 400 / sqrt(125000) = 1.131371.
  EXPECT_TRUE(Contains(beam.output(), "K = 0.800000\n"));
  EXPECT_TRUE(Contains(beam.output(), "\nw2: 1.131371\n"));
  EXPECT_FALSE(Contains(beam.output(), "Please enter"));
  EXPECT_TRUE(Contains(beam.output(), "Final Section chosen is: "));

  member = ScheduleMember();
  ASSERT_EQ("", Read(kBeamColumn, 1, member));
  MemoryConsole beamcolumn("");
  RowAnswers beamcolumnanswers(beamcolumn, member, sections, Rules{});
  r = AskAndDesign(beamcolumn, beamcolumnanswers, DesignKind::BeamColumn, sections, Rules{});
  EXPECT_EQ(2000, *NamedInputs(r).Cf);
  EXPECT_EQ(100, *NamedInputs(r).Mf);
  EXPECT_EQ(3500, *NamedInputs(r).Lu);
  // End condition 2: K 0.981248. w2 = 4 * 90 / sqrt(90^2 + 4 * 80^2 + 7 * 70^2
  // + 4 * 60^2) = 360 / sqrt(82400) = 1.254119; braced: the cross-sectional
  // check runs.
  EXPECT_TRUE(Contains(beamcolumn.output(), "K = 0.981248\n"));
  EXPECT_TRUE(Contains(beamcolumn.output(), "\nw2: 1.254119\n"));
  EXPECT_TRUE(Contains(beamcolumn.output(), "CROSS SECTIONAL STRENGTH CHECK:\n"));
  EXPECT_FALSE(Contains(beamcolumn.output(), "Please enter"));
  EXPECT_TRUE(Contains(beamcolumn.output(), "Final Section chosen is: "));
}

// A column that the row's design reads and the header lacks is named, with
// the rule set where only the chosen one reads it.
TEST(ReadMember, NamesAColumnTheHeaderLacks) {
  struct Case {
    const Row* row;
    const char* column;
    bool s16;
    const char* refusal;
  };
  const Case cases[] = {
      {&kBeam, "Vf", true,
       "row 2: the schedule has no Vf column; a beam under --rules s16-19 needs the factored "
       "shear Vf"},
      {&kBeam, "Lu", false,
       "row 2: the schedule has no Lu column; a beam under the default rules needs the "
       "unsupported length Lu"},
      {&kBeam, "support2", false,
       "row 2: the schedule has no support2 column; a beam under the default rules needs the "
       "support answer support2"},
      {&kColumn, "member2", true,
       "row 2: the schedule has no member2 column; a column needs the framing member member2"},
      {&kBeamColumn, "w1", false,
       "row 2: the schedule has no w1 column; a beam-column needs the moment factor w1"},
      {&kBeam, "Mmax", true,
       "row 2: the schedule has no Mmax column; a beam needs the maximum moment Mmax"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    Fields header;
    for (const std::string& column : kHeader) {
      if (column != c.column) header.push_back(column);
    }
    ScheduleHeader h;
    ASSERT_EQ("", ReadHeader(header, h));
    Row row = With(*c.row, "Vf", "80");
    row.erase(c.column);
    Fields fields;
    for (const std::string& column : header) fields.push_back(row.count(column) ? row[column] : "");
    ScheduleMember member;
    EXPECT_EQ(c.refusal,
              ReadMember(h, fields, 2, Catalogue(), c.s16 ? S16Rules(350) : Rules{}, member));
  }
}

// One schedule for both rule sets: a value that the same design reads under
// the other set is passed over and named; one that no set reads is refused.
TEST(ReadMember, PassesOverOnlyTheValuesTheOtherRulesRead) {
  struct Case {
    Row row;
    bool s16;
    const char* refusal;
    std::vector<std::string> passedover;
  };
  const Case cases[] = {
      {With(kBeam, "Vf", "80"), false, "", {"Vf"}},
      {kBeam, true, "", {"Lu", "ends", "member1", "support1", "support2"}},
      {With(kBeam, "Vf", "80"), true, "", {"Lu", "ends", "member1", "support1", "support2"}},
      {kBeam, false, "", {}},
      {With(kBeam, "Cf", "10"), false, "row 3, Cf: a beam design reads no Cf; leave it empty.", {}},
      {With(kBeam, "Cf", "10"), true, "row 3, Cf: a beam design reads no Cf; leave it empty.", {}},
      {With(kColumn, "Vf", "80"),
       true,
       "row 3, Vf: a column design reads no Vf; leave it empty.",
       {}},
      {With(kBeamColumn, "Vf", "80"),
       false,
       "row 3, Vf: a beam-column design reads no Vf; leave it empty.",
       {}},
      {With(kColumn, "note", "check the base plate, \"A\""), false, "", {}},
      // Under --rules s16-19 end conditions 1 and 2, and a frame not braced,
      // ask no framing members: their values are passed over, unread.
      {kColumn, true, "", {}},
      {With(With(kColumn, "ends", "1"), "member1", "W999x1"),
       true,
       "",
       {"member1", "member2", "support1"}},
      {With(kColumn, "ends", "2"), false, "", {}},
      {kBeamColumn, true, "", {"member1", "member2", "support1", "support2"}},
      {With(kBeamColumn, "ends", "4"), true, "", {}},
      {With(With(kBeamColumn, "ends", "4"), "braced", "2"),
       true,
       "",
       {"member1", "member2", "support1", "support2"}},
  };
  Fields header = kHeader;
  header.push_back("note");
  ScheduleHeader h;
  ASSERT_EQ("", ReadHeader(header, h));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.at("id") + (c.s16 ? " s16-19" : " quelt"));
    Row row = c.row;
    if (c.s16 && row.at("design") == "beam" && !row.count("Vf")) row["Vf"] = "80";
    Fields fields;
    for (const std::string& column : header) fields.push_back(row.count(column) ? row[column] : "");
    ScheduleMember member;
    EXPECT_EQ(c.refusal,
              ReadMember(h, fields, 3, Catalogue(), c.s16 ? S16Rules(350) : Rules{}, member));
    std::vector<std::string> passedover;
    for (int column : member.passedover) passedover.push_back(kScheduleColumns[column]);
    EXPECT_EQ(c.passedover, passedover);
  }
  EXPECT_EQ("note: the default rules read no Vf; its values are passed over",
            PassedOverNote(Rules{}, {4}));
  EXPECT_EQ("note: --rules s16-19 read no Lu, ends and member1; their values are passed over",
            PassedOverNote(S16Rules(350), {6, 7, 14}));
}

TEST(IsEmptyRow, TakesOnlyARowOfEmptyOrBlankFields) {
  EXPECT_TRUE(IsEmptyRow({"", "", ""}));
  EXPECT_TRUE(IsEmptyRow({" ", "\t", ""}));
  EXPECT_FALSE(IsEmptyRow({"", "", "x"}));
  EXPECT_FALSE(IsEmptyRow({"0"}));
}

TEST(Misquoted, NamesTheColumnOrElseTheField) {
  ScheduleHeader header;
  ASSERT_EQ("", ReadHeader({"id", "design", "L"}, header));
  const char* why =
      ": the field's quotes are out of place; enclose the whole field in quotes and double each "
      "quote inside it.";
  EXPECT_EQ(std::string("row 4, L") + why, Misquoted(header, 2, 4));
  EXPECT_EQ(std::string("row 4, field 5") + why, Misquoted(header, 4, 4));
}

// The catalogue the designations are looked for in is named as the user
// named it.
TEST(ReadMember, NamesTheCatalogueInUse) {
  SectionTable sections = Catalogue();
  sections.name = "mine.csv";
  ScheduleMember member;
  EXPECT_EQ(
      "row 7, member1: W310.000000x96.000000 is not in mine.csv. Please enter another section.",
      ReadMember(FullHeader(), RowFields(With(kColumn, "member1", "W310x96")), 7, sections, Rules{},
                 member));
}

}  // namespace quelt
