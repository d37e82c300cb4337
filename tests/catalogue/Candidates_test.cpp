/*
 * Checks the designation parser, the reader of section lists and the test of candidates against a
 * section table, mostly with tables of cases. The reader takes a path, so each of its cases writes
 * its text to a temporary file that is gone when the case ends. Refusals are compared as whole
 * messages, so a change of wording or of line counting fails here.
 */
#include "catalogue/Candidates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace quelt {

namespace {

// A list of sections written to a file of its own for one test.
class ListFile {
 public:
  explicit ListFile(const std::string& text) {
    // The test's name keeps the files of different tests apart. Cases of one test share a path,
    // which works because each file is removed before the next case writes its own.
    path_ = ::testing::TempDir() + "quelt-sections-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    // Binary mode keeps CR LF pairs and the byte-order mark exactly as the case spells them on
    // every platform.
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  ~ListFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

TEST(ParseDesignation, ReadsADesignationInEitherCase) {
  struct Case {
    const char* text;
    bool ok;
    double depth, mass;
  };
  const Case cases[] = {
      {"W310x60", true, 310, 60},   {"w310x60", true, 310, 60},  {"W310X60", true, 310, 60},
      {"W150x22.5", true, 150, 22.5}, {"W310", false, 0, 0},      {"310x60", false, 0, 0},
      {"W310x", false, 0, 0},       {"Wx60", false, 0, 0},       {"W310x-60", false, 0, 0},
      {"W310x60 ", false, 0, 0},    {"W310xabc", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<Designated> d = ParseDesignation(c.text);
    ASSERT_EQ(c.ok, d.has_value());
    if (!d) continue;
    EXPECT_EQ(c.depth, d->nominaldepth);
    EXPECT_EQ(c.mass, d->mass);
  }
}

TEST(ReadSectionList, ReadsDesignationsOneALineOrTheFirstColumnOfACsv) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<double> masses;  // of the designations read, in order
    std::vector<long> lines;
  };
  const Case cases[] = {
      {"one a line, blanks and blank lines passed over", "W310x97\n\n  w250x73 \r\nW200X46.1",
       {97, 73, 46.1}, {1, 3, 4}},
      {"a byte-order mark", "\xEF\xBB\xBFW310x97\n", {97}, {1}},
      {"a CSV of designations, quoted or not",
       "designation,note\nW310x97,stock\n\"W250x73\",\"a, b\"\n", {97, 73}, {2, 3}},
      {"a CSV of one column", "designation\nW310x97\n", {97}, {2}},
      {"the catalogue's own CSV",
       "designation,nominaldepth,mass\nW310x97,310,97\n", {97}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFile file(c.text);
    std::string refusal;
    std::optional<std::vector<Designated>> list = ReadSectionList(file.path(), refusal);
    ASSERT_TRUE(list) << refusal;
    ASSERT_EQ(c.masses.size(), list->size());
    for (std::size_t k = 0; k < c.masses.size(); ++k) {
      EXPECT_EQ(c.masses[k], (*list)[k].mass);
      EXPECT_EQ(c.lines[k], (*list)[k].line);
    }
  }
}

TEST(ReadSectionList, RefusesALineThatIsNoDesignationNamingTheFileAndTheLine) {
  struct Case {
    const char* text;
    const char* refusal;  // after the file's name
  };
  const Case cases[] = {
      {"W310x97\n\nW310\n", " line 3: W310 is no designation such as W310x97"},
      {"designation,note\n,empty\n", " line 2:  is no designation such as W310x97"},
      {"\n \n", " names no section"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ListFile file(c.text);
    std::string refusal;
    EXPECT_FALSE(ReadSectionList(file.path(), refusal));
    EXPECT_EQ(file.path() + c.refusal, refusal);
  }
}

TEST(CandidatesRefusal, NamesTheSectionOrTheLineTheCatalogueLacks) {
  SectionTable sections(2, Section{});
  sections[0].nominaldepth = 310;
  sections[0].mass = 97;
  sections[1].nominaldepth = 250;
  sections[1].mass = 73;
  Candidates c;
  EXPECT_EQ("", CandidatesRefusal(c, sections));
  c.section = Designated{310, 97, 0};
  // The second entry has the depth of a section in the table but not its mass, 72 against 73, so
  // both must match.
  c.listed = std::vector<Designated>{{250, 73, 1}, {250, 72, 4}};
  c.listname = "list.txt";
  EXPECT_EQ("list.txt line 4: W250x72 is not in Sections.txt", CandidatesRefusal(c, sections));
  // The list still holds its bad entry, so this also fixes the order: the single section is judged
  // before the list.
  c.section = Designated{310, 61, 0};
  EXPECT_EQ("--section: W310x61 is not in Sections.txt", CandidatesRefusal(c, sections));
}

}  // namespace quelt
