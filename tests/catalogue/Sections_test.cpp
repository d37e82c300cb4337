#include "catalogue/Sections.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "TestCatalogue.h"
#include "console/MemoryConsole.h"

namespace quelt {

namespace {

std::array<double, 14> Columns(const Section& s) {
  return {s.nominaldepth, s.mass, s.A, s.Ix, s.Sx, s.Zx, s.Iy,
          s.J,            s.Cw,   s.d, s.b,  s.t,  s.w,  s.h};
}

// Number k of the file (counting from 0) is k + 0.25: every value is exact
// and distinct, so a cell shows which number of the file it took.
double Value(int k) { return k + 0.25; }

// A catalogue file in a temporary folder of its own, removed at the end of
// its scope.
class TempFile {
 public:
  explicit TempFile(const std::string& text)
      : folder_("quelt_sections_"), path_((folder_.path() / "Sections.txt").string()) {
    std::ofstream(path_, std::ios::binary) << text;
  }

  const char* path() const { return path_.c_str(); }

 private:
  TempFolder folder_;
  std::string path_;
};

// Numbers Value(0) .. Value(count - 1), `perline` to a line (0: one line).
std::string Numbers(int count, int perline, const char* separator = " ",
                    const char* lineend = "\n") {
  std::string text;
  for (int k = 0; k < count; ++k) {
    text += std::to_string(Value(k));  // "%f": 0.250000 and the like
    bool endofline = perline > 0 && (k + 1) % perline == 0;
    text += endofline ? lineend : separator;
  }
  return text;
}

void ExpectValuesInFileOrder(const SectionTable& sections) {
  for (int r = 0; r < 203; ++r) {
    std::array<double, 14> row = Columns(sections[r]);
    for (int c = 0; c < 14; ++c) {
      ASSERT_EQ(Value(14 * r + c), row[c]) << "row " << r << " column " << c;
    }
  }
}

}  // namespace

TEST(LoadSections, LineBreaksCarryNoMeaning) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"row_per_line", Numbers(2842, 14)},
      {"number_per_line", Numbers(2842, 1)},
      {"one_line", Numbers(2842, 0)},
      {"tabs_and_crlf", "\n\n  " + Numbers(2842, 7, "\t ", "\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.text);
    MemoryConsole con("");
    SectionTable sections{};
    EXPECT_TRUE(LoadSections(con, sections, file.path()));
    EXPECT_EQ("", con.output());
    ExpectValuesInFileOrder(sections);
  }
}

TEST(LoadSections, ReadsANumberOf4096Bytes) {
  // 4093 zeros and "2.5": the longest token that is not a word.
  const std::string longest = std::string(4093, '0') + "2.5";
  ASSERT_EQ(4096u, longest.size());
  for (const std::string& token : {longest, "+" + longest.substr(1), longest.substr(0, 4091) + "2.5e0"}) {
    SCOPED_TRACE(token.substr(4090));
    TempFile file(Numbers(3, 14) + token + " " + Numbers(2842, 14));
    MemoryConsole con("");
    SectionTable sections{};
    ASSERT_TRUE(LoadSections(con, sections, file.path()));
    EXPECT_EQ(Value(2), sections[0].A);
    EXPECT_EQ(2.5, sections[0].Ix);
    EXPECT_EQ(Value(0), sections[0].Sx);
  }
}

TEST(LoadSections, ReadsEveryFormOfTheSameNumberAsOneValue) {
  std::string text = "2.5e2 250 250.0 +250 2.50E+02 ";
  for (int k = 5; k < 2842; ++k) text += "1 ";
  TempFile file(text);
  MemoryConsole con("");
  SectionTable sections{};
  ASSERT_TRUE(LoadSections(con, sections, file.path()));
  const Section& s = sections[0];
  EXPECT_EQ(250.0, s.nominaldepth);
  EXPECT_EQ(250.0, s.mass);
  EXPECT_EQ(250.0, s.A);
  EXPECT_EQ(250.0, s.Ix);
  EXPECT_EQ(250.0, s.Sx);
}

// Numbers Value(0) .. Value(count - 1) in exponent form ("2.500000e-01"), 14
// to a line: a file that only the reader for every form of number reads.
std::string ExponentNumbers(int count) {
  std::string text;
  char number[32];
  for (int k = 0; k < count; ++k) {
    std::snprintf(number, sizeof number, "%e", Value(k));
    text += number;
    text += (k + 1) % 14 == 0 ? "\n" : " ";
  }
  return text;
}

TEST(LoadSections, IgnoresWhatFollowsThe2842ndNumber) {
  // Each reader stores into the table itself: under the sanitizer a store
  // past the 2842nd number would end the test.
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"plain_number", Numbers(2842, 14) + "9999\n"},
      {"plain_numbers", Numbers(2842, 14) + "9999 8888 7777"},
      {"plain_then_words", Numbers(2842, 14) + "end of the table\n"},
      {"plain_then_a_long_word", Numbers(2842, 14) + std::string(100000, 'x')},
      {"exponent_number", ExponentNumbers(2842) + "9.999e3\n"},
      {"exponent_numbers", ExponentNumbers(2842) + "9.999e3 8.888e3 -1 nan inf"},
      {"exponent_then_words", ExponentNumbers(2842) + "end of the table\n"},
      // The last number and more numbers in one token: "%lf" stops after
      // the number the table needs.
      {"numbers_in_the_last_token",
       ExponentNumbers(2841) + std::to_string(Value(2841)) + "-5-6e1+7\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.text);
    MemoryConsole con("");
    SectionTable sections{};
    EXPECT_TRUE(LoadSections(con, sections, file.path()));
    EXPECT_EQ("", con.output());
    ExpectValuesInFileOrder(sections);
  }
}

TEST(LoadSections, RefusesAFileWithFewerThan2842ReadableNumbers) {
  struct Case {
    const char* name;
    std::string text;
    const char* output;
  };
  const Case cases[] = {
      {"short", Numbers(2841, 14),
       "Sections.txt holds only 2841 of the 2842 numbers needed"},
      {"empty", "", "Sections.txt holds only 0 of the 2842 numbers needed"},
      // The read stops at the word: the numbers after it are not counted.
      {"word", Numbers(100, 14) + "abc " + Numbers(2842, 14),
       "Sections.txt holds only 100 of the 2842 numbers needed"},
      {"header", "depth mass A Ix\n" + Numbers(2842, 14),
       "Sections.txt holds only 0 of the 2842 numbers needed"},
      // "3,5" reads as 3, then the comma stops the read.
      {"decimal_comma", Numbers(10, 14) + "3,5 " + Numbers(2842, 14),
       "Sections.txt holds only 11 of the 2842 numbers needed"},
      // A NUL byte ends a number and is a word, as any other byte that
      // cannot go on a number.
      {"nul", Numbers(5, 14) + std::string("7\0 8 ", 5) + Numbers(2842, 14),
       "Sections.txt holds only 6 of the 2842 numbers needed"},
      // A token of more than 4096 bytes is a word, whatever it holds: its
      // bytes are neither kept nor read to their end.
      {"long_token", Numbers(3, 14) + std::string(4096, '0') + "1 " + Numbers(2842, 14),
       "Sections.txt holds only 3 of the 2842 numbers needed"},
      {"endless_token", Numbers(3, 14) + std::string(1 << 20, '\0'),
       "Sections.txt holds only 3 of the 2842 numbers needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.text);
    MemoryConsole con("");
    SectionTable sections{};
    EXPECT_FALSE(LoadSections(con, sections, file.path()));
    EXPECT_EQ(c.output, con.output());
  }
}

struct Replaced {
  int k;
  const char* text;
};

// The numbers of Numbers(2842, 14) with some of them written otherwise.
std::string NumbersWith(std::initializer_list<Replaced> replaced) {
  std::string numbers;
  for (int i = 0; i < 2842; ++i) {
    std::string value = std::to_string(Value(i));
    for (const Replaced& r : replaced) {
      if (r.k == i) value = r.text;
    }
    numbers += value + ((i + 1) % 14 == 0 ? "\n" : " ");
  }
  return numbers;
}

TEST(LoadSections, RefusesTheFirstValueThatIsNotAFiniteNumberAboveZero) {
  struct Case {
    const char* name;
    std::string text;
    const char* output;
  };
  const Case cases[] = {
      // Number 14 r + c is row r + 1, column c.
      {"zero_A", NumbersWith({{2, "0"}}), "Sections.txt row 1: A must be a number greater than 0"},
      {"negative_Cw", NumbersWith({{14 * 50 + 8, "-1500"}}),
       "Sections.txt row 51: Cw must be a number greater than 0"},
      {"nan_h", NumbersWith({{14 * 202 + 13, "nan"}}),
       "Sections.txt row 203: h must be a number greater than 0"},
      {"inf_Iy", NumbersWith({{14 * 99 + 6, "inf"}}),
       "Sections.txt row 100: Iy must be a number greater than 0"},
      // A zero mass would always be the lightest section.
      {"zero_mass", NumbersWith({{14 * 7 + 1, "0.0"}}),
       "Sections.txt row 8: mass must be a number greater than 0"},
      {"negative_zero_depth", NumbersWith({{14 * 3, "-0"}}),
       "Sections.txt row 4: nominaldepth must be a number greater than 0"},
      // Two bad values: the first in file order is named.
      {"two", NumbersWith({{14 * 150 + 1, "0"}, {14 * 9 + 12, "-2"}}),
       "Sections.txt row 10: w must be a number greater than 0"},
      // After the 2842nd number nothing is read, so nothing is refused.
      {"beyond_the_table", Numbers(2842, 14) + "-1 nan\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.text);
    MemoryConsole con("");
    SectionTable sections{};
    EXPECT_EQ(*c.output == '\0', LoadSections(con, sections, file.path()));
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(LoadSections, ReadsEveryPlainDecimalToTheDoubleThatFscanfGives) {
  // A file of plain decimals only (a sign, digits, at most one point) is read
  // without fscanf; each of these, as the first number of such a file, must
  // give the double that "%lf" gives, as sscanf reads it here. A number with
  // too many digits for a double is refused as fscanf's inf or 0 is.
  const std::string huge = "1" + std::string(400, '0');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const char* tokens[] = {"+250", "250.", ".5", "0007", "0.1", "2.675", "1100.000000",
                          "123456789012345678901234567890", "9007199254740993",
                          "0.30000000000000000000000000001"};
  for (const char* token : tokens) {
    SCOPED_TRACE(token);
    double expected = 0;
    ASSERT_EQ(1, std::sscanf(token, "%lf", &expected));
    TempFile file(NumbersWith({{0, token}}));
    MemoryConsole con("");
    SectionTable sections{};
    ASSERT_TRUE(LoadSections(con, sections, file.path()));
    EXPECT_EQ(expected, sections[0].nominaldepth);
    EXPECT_EQ(Value(1), sections[0].mass);
  }
  for (const std::string& token : {huge, tiny}) {
    TempFile file(NumbersWith({{1, token.c_str()}}));
    MemoryConsole con("");
    SectionTable sections{};
    EXPECT_FALSE(LoadSections(con, sections, file.path()));
    EXPECT_EQ("Sections.txt row 1: mass must be a number greater than 0", con.output());
  }
  // Two signs, or a sign alone, stop "%lf" there.
  for (const char* token : {"+-5", "-+5", "+", "-", "."}) {
    SCOPED_TRACE(token);
    TempFile file(NumbersWith({{3, token}}));
    MemoryConsole con("");
    SectionTable sections{};
    EXPECT_FALSE(LoadSections(con, sections, file.path()));
    EXPECT_EQ("Sections.txt holds only 3 of the 2842 numbers needed", con.output());
  }
}

// A read function that gives the file's bytes up to byte `failat`, then
// fails with EIO, and counts the bytes given and asked for.
struct FailingRead {
  struct Counts {
    std::size_t given = 0, asked = 0;
  };
  std::size_t failat;
  Counts* counts;
  std::size_t operator()(std::FILE* fp, char* data, std::size_t size, int& error) const {
    counts->asked += size;
    std::size_t room = failat - counts->given;
    std::size_t n = std::fread(data, 1, size < room ? size : room, fp);
    counts->given += n;
    if (counts->given == failat) error = EIO;
    return n;
  }
};

TEST(ReadSections, RefusesATableThatCannotBeReadWholeWithTheSystemsReason) {
  const std::string text = Numbers(2842, 14);  // ends "2841.250000\n"
  const std::size_t size = text.size();
  const std::string eio = std::string("Sections.txt cannot be read: ") + std::strerror(EIO);
  struct Case {
    const char* name;
    std::string text;
    std::size_t failat;
    std::string refusal;  // empty: the table loads
  };
  const Case cases[] = {
      {"at_the_first_byte", text, 0, eio},
      {"after_a_row", text, text.find('\n') + 1, eio},
      // "2841.2" is a number, but not the one of the file.
      {"inside_the_last_number", text, size - 6, eio},
      // Without the line end the last number may go on.
      {"before_the_last_line_end", text, size - 1, eio},
      {"after_the_table", text, size, ""},
      {"in_what_follows_the_table", text + "9999 8888\n", size + 5, ""},
      // A word ends the reading before the failure is met.
      {"after_a_word", Numbers(100, 14) + "abc " + text, size, "Sections.txt holds only 100 of the 2842 numbers needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.text);
    SectionTable sections = TestCatalogue();
    FailingRead::Counts counts;
    std::optional<CatalogueRefusal> refusal =
        ReadSections(sections, file.path(), FailingRead{c.failat, &counts});
    if (c.refusal.empty()) {
      EXPECT_FALSE(refusal);
      ExpectValuesInFileOrder(sections);
    } else {
      ASSERT_TRUE(refusal);
      EXPECT_EQ(c.refusal, refusal->message);
      EXPECT_EQ(c.refusal, refusal->reason);
      EXPECT_EQ(Columns(OrdinarySection()), Columns(sections[0]));  // left as it was
      EXPECT_EQ(Columns(OrdinarySection()), Columns(sections[202]));
    }
  }
}

TEST(ReadSections, ReadsNoFurtherThanTheBlockThatHoldsTheLastNumberOfTheTable) {
  // 10 MB follow the table: they are never asked for.
  const std::string text = Numbers(2842, 14);
  TempFile file(text + std::string(10 << 20, '7'));
  SectionTable sections{};
  FailingRead::Counts counts;
  EXPECT_FALSE(ReadSections(sections, file.path(), FailingRead{std::string::npos, &counts}));
  ExpectValuesInFileOrder(sections);
  EXPECT_LE(counts.asked, text.size() + ByteSource::kBlock);
}

TEST(ReadSections, RefusesAFolderNamedSectionsTxt) {
  TempFolder folder("quelt_sections_");
  const std::string path = (folder.path() / "Sections.txt").string();
  std::filesystem::create_directory(path);
  SectionTable sections{};
  std::optional<CatalogueRefusal> refusal = ReadSections(sections, path.c_str());
  ASSERT_TRUE(refusal);
#ifdef _WIN32
  // Windows opens no folder: it is not there as a file.
  EXPECT_EQ("Can't find the Sections file called Sections", refusal->message);
#else
  EXPECT_EQ("Sections.txt cannot be read: Is a directory", refusal->message);
  EXPECT_EQ("Sections.txt cannot be read: Is a directory", refusal->reason);
#endif
}

TEST(LoadSections, PrintsTheMissingFileMessageWithNoNewline) {
  MemoryConsole con("");
  SectionTable sections{};
  TempFolder empty("quelt_sections_");
  std::string path = (empty.path() / "Sections.txt").string();
  EXPECT_FALSE(LoadSections(con, sections, path.c_str()));
  EXPECT_EQ("Can't find the Sections file called Sections", con.output());
}

TEST(LoadSections, LoadsTheCatalogueShippedWithTheProgram) {
  // The catalogue sits at the top of the source tree.
  std::string path = ProjectFile("Sections.txt");
  // In CI (CI=true) the whole tree is there: not finding it is a failure.
  const char* ci = std::getenv("CI");
  bool skips = ci == nullptr || std::string(ci) != "true";
  if (!std::ifstream(path)) {
    ASSERT_TRUE(skips) << "no catalogue at " << path;
    GTEST_SKIP() << "no catalogue at " << path;
  }

  MemoryConsole con("");
  SectionTable sections{};
  ASSERT_TRUE(LoadSections(con, sections, path.c_str()));
  EXPECT_EQ("", con.output());
  // The first and the last line of the file, as written there.
  const std::array<double, 14> first = {1100, 343,   43700, 8660, 15900, 18000, 331,
                                        10400, 92900, 1090, 401,  31.0,  18.0,  1028};
  const std::array<double, 14> last = {100, 19.3, 2470, 4.70, 89.5, 103, 1.61,
                                       62.9, 3.76, 106, 103, 8.76, 7.11, 88.48};
  EXPECT_EQ(first, Columns(sections[0]));
  EXPECT_EQ(last, Columns(sections[202]));
  for (int r = 0; r < 203; ++r) {
    SCOPED_TRACE(r);
    EXPECT_GT(sections[r].mass, 0);
    EXPECT_GT(sections[r].d, 0);
  }

  // The same file saved with a byte-order mark loads the same table.
  std::ifstream real(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
  TempFile marked("\xEF\xBB\xBF" + text);
  SectionTable again{};
  ASSERT_TRUE(LoadSections(con, again, marked.path()));
  EXPECT_EQ("", con.output());
  for (int r = 0; r < 203; ++r) EXPECT_EQ(Columns(sections[r]), Columns(again[r])) << r;
}

TEST(LoadSections, AByteOrderMarkAtTheStartIsNotPartOfTheFirstNumber) {
  // As some Windows editors save the file; a mark anywhere else is a word.
  struct Case {
    const char* name;
    std::string text;
    bool loads;
  };
  const Case cases[] = {
      {"bom", "\xEF\xBB\xBF" + Numbers(2842, 14), true},
      {"bom_crlf", "\xEF\xBB\xBF" + Numbers(2842, 14, " ", "\r\n"), true},
      {"half_a_bom", "\xEF\xBB" + Numbers(2842, 14), false},
      {"bom_after_a_blank", " \xEF\xBB\xBF" + Numbers(2842, 14), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.text);
    MemoryConsole con("");
    SectionTable sections{};
    EXPECT_EQ(c.loads, LoadSections(con, sections, file.path()));
    if (c.loads) {
      EXPECT_EQ("", con.output());
      ExpectValuesInFileOrder(sections);
    } else {
      EXPECT_EQ("Sections.txt holds only 0 of the 2842 numbers needed", con.output());
    }
  }
}

TEST(FindSection, MatchesBothNumbersExactlyAndTakesTheFirstMatchingRow) {
  SectionTable sections = TestCatalogue();
  sections[5].nominaldepth = 200;
  sections[5].mass = 15;
  sections[6].nominaldepth = 250;
  sections[6].mass = 20;
  sections[9] = sections[5];  // the same designation again, further down

  struct Case {
    double nominaldepth, mass;
    int row;  // -1: no match
  };
  const Case cases[] = {
      {200, 15, 5},
      {250, 20, 6},
      {310, 95, 0},     // the ordinary rows: the first of them
      {200.5, 15, -1},  // a depth next to a row's
      {200, 15.5, -1},
      {200, 20, -1},  // depth of row 5, mass of row 6
      {15, 200, -1},  // the two numbers swapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nominaldepth << " x " << c.mass);
    MemoryConsole con("");
    int row = 77;
    bool found = FindSection(con, sections, c.nominaldepth, c.mass, row);
    if (c.row < 0) {
      EXPECT_FALSE(found);
      EXPECT_EQ(77, row);
      EXPECT_EQ("", con.output());
    } else {
      EXPECT_TRUE(found);
      EXPECT_EQ(c.row, row);
    }
  }
}

TEST(FindSection, PrintsTheConfirmationLineOfTheRowFound) {
  SectionTable sections = TestCatalogue();
  sections[5].nominaldepth = 200;
  sections[5].mass = 15;
  MemoryConsole con("");
  int row = 0;
  ASSERT_TRUE(FindSection(con, sections, 200, 15, row));
  EXPECT_EQ("\nSection chosen: W200.000000x15.000000 \n\n", con.output());
}

TEST(ReadDesignation, AsksUntilTheDesignationIsInTheCatalogue) {
  SectionTable sections = TestCatalogue();
  sections[5].nominaldepth = 200;
  sections[5].mass = 15;
  sections[12] = sections[5];
  const char* found = "?1:?2:\nSection chosen: W200.000000x15.000000 \n\n";

  struct Case {
    const char* input;
    int row;
    const char* output;
  };
  const Case cases[] = {
      {"200\n15\n", 5, found},
      {"200.0\n15.00\n", 5, found},  // the same numbers typed another way
      {"2e2 1.5e1\n", 5, found},
      {"W200\n200\n15\n", 5,
       "?1:Please enter a number.\n?1:?2:\nSection chosen: W200.000000x15.000000 \n\n"},
      {"nan\n200\n15\n", 5,
       "?1:Please enter a number.\n?1:?2:\nSection chosen: W200.000000x15.000000 \n\n"},
      {"310\n95\n", 0, "?1:?2:\nSection chosen: W310.000000x95.000000 \n\n"},
      // A designation that is not there is named and both numbers are asked
      // again, until one is found.
      {"200.5\n15\n15 200\n200\n15\n", 5,
       "?1:?2:W200.500000x15.000000 is not in Sections.txt. Please enter another section.\n"
       "?1:?2:W15.000000x200.000000 is not in Sections.txt. Please enter another section.\n"
       "?1:?2:\nSection chosen: W200.000000x15.000000 \n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    int row = 77;
    ReadDesignation(con, sections, row);
    EXPECT_EQ(c.row, row);
    EXPECT_EQ(c.output, con.output());
    EXPECT_EQ("", con.rest());
  }
}

TEST(ReadDesignation, NamesTheCatalogueInUse) {
  SectionTable sections = TestCatalogue();
  sections.name = "my sections.csv";
  MemoryConsole con("1\n2\n310\n95\n");
  int row = 77;
  ReadDesignation(con, sections, row);
  EXPECT_EQ(
      "?1:?2:W1.000000x2.000000 is not in my sections.csv. Please enter another section.\n"
      "?1:?2:\nSection chosen: W310.000000x95.000000 \n\n",
      con.output());
}

TEST(ReadDesignation, ThrowsInputEndedWhenTheSecondNumberNeverComes) {
  SectionTable sections = TestCatalogue();
  MemoryConsole con("310\n");
  int row = 77;
  EXPECT_THROW(ReadDesignation(con, sections, row), InputEnded);
  EXPECT_EQ(77, row);
  EXPECT_EQ("?1:?2:", con.output());
}

// The schedule writes a designation in either case; the catalogue's CSV
// only as W310x97.
TEST(SplitDesignation, GivesTheTwoNumbersAsWritten) {
  struct Case {
    const char* text;
    bool anycase;
    bool split;
    const char* depth;
    const char* mass;
  };
  const Case cases[] = {
      {"W310x97", false, true, "310", "97"},
      {"W310x97", true, true, "310", "97"},
      {"w310x60", true, true, "310", "60"},
      {"W310X60", true, true, "310", "60"},
      {"w310x60", false, false, "", ""},
      {"W310X60", false, false, "", ""},
      {"W150x22.5", false, true, "150", "22.5"},
      {"W3x", true, false, "", ""},             // fewer than 4 bytes
      {"Wx97", true, true, "", "97"},           // the reader refuses the empty depth
      {"W310xx97", false, true, "310", "x97"},  // the first x parts them
      {"W310", true, false, "", ""},
      {"M310x97", true, false, "", ""},
      {" W310x97", true, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << (c.anycase ? " in any case" : ""));
    std::optional<DesignationText> parts = SplitDesignation(c.text, c.anycase);
    ASSERT_EQ(c.split, parts.has_value());
    if (!parts) continue;
    EXPECT_EQ(c.depth, parts->depth);
    EXPECT_EQ(c.mass, parts->mass);
  }
}

}  // namespace quelt
