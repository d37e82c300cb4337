/*
 * Checks how a catalogue, as CSV or as plain numbers, is read into a table of sections. Helpers
 * generate tables in which each number follows from its place; a test then damages one spot and
 * compares the loaded table or the whole refusal message. Later tests rewrite a file between
 * reads, make reads fail part way and read from several threads, to show that a result depends on
 * the file as it is now and not on an earlier read. The tests that need the shipped files are
 * skipped where those are absent.
 */
#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "TestCatalogue.h"

namespace quelt {

namespace {

// Number k of a table (counting from 0) is k + 0.25: every value is exact
// and distinct, so a cell shows which number of the file it took.
double Value(int k) { return k + 0.25; }
// The six fixed decimals make a text easy to find and replace: Text(20) is "20.250000", and in a
// table counting up from 0 its first occurrence is number 20 itself.
std::string Text(int k) { return std::to_string(Value(k)); }  // "0.250000" and the like

// Row r of such a table as CSV fields: its designation, then its numbers.
std::vector<std::string> Fields(int r) {
  // The designation repeats the texts of the first two numbers, so it agrees with nominaldepth and
  // mass: for r = 1 it is "W14.250000x15.250000". Here r counts from 0, while refusal messages
  // count rows from 1.
  std::vector<std::string> fields = {"W" + Text(14 * r) + "x" + Text(14 * r + 1)};
  for (int c = 0; c < 14; ++c) fields.push_back(Text(14 * r + c));
  return fields;
}

std::string Joined(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t k = 0; k < fields.size(); ++k) line += (k == 0 ? "" : ",") + fields[k];
  return line;
}

// Several tests cut this text at fixed places: "designation" takes 11 characters, and
// "designation,nominaldepth,mass" takes 29. Changing the first three names means changing those
// offsets too.
const std::string kHeader = "designation,nominaldepth,mass,A,Ix,Sx,Zx,Iy,J,Cw,d,b,t,w,h";

// The header and `rows` rows, one a line.
std::string Csv(int rows) {
  std::string text = kHeader + "\n";
  for (int r = 0; r < rows; ++r) text += Joined(Fields(r)) + "\n";
  return text;
}

// Csv(3) with field `k` (0: designation) of row 2 written as `text`.
std::string RowTwoWith(int k, const std::string& text) {
  // Fields(1) is row 2 as the messages count. Since field 0 is the designation, k = 7 is Iy, the
  // seventh number. The text goes in raw, with no quoting, so a case can place stray quotes, CRs
  // or commas.
  std::vector<std::string> fields = Fields(1);
  fields[k] = text;
  return kHeader + "\n" + Joined(Fields(0)) + "\n" + Joined(fields) + "\n" + Joined(Fields(2)) +
         "\n";
}

// The same table as numbers, 14 to a line.
std::string Numbers(int rows) {
  std::string text;
  // The line ends after k = 13, 27 and so on, and a space follows the other numbers.
  for (int k = 0; k < 14 * rows; ++k) text += Text(k) + ((k + 1) % 14 == 0 ? "\n" : " ");
  return text;
}

void ExpectTable(const SectionTable& sections, int rows) {
  // The size must hold before the rows are indexed. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  ASSERT_EQ(static_cast<std::size_t>(rows), sections.size());
  for (int r = 0; r < rows; ++r) {
    const Section& s = sections[r];
    // The array follows the column order of the header. As the values are distinct, two swapped
    // columns would show: Sx of the second row must be number 14 + 4, which is 18.25.
    const double row[14] = {s.nominaldepth, s.mass, s.A, s.Ix, s.Sx, s.Zx, s.Iy, s.J,
                            s.Cw,           s.d,    s.b, s.t,  s.w,  s.h};
    for (int c = 0; c < 14; ++c) ASSERT_EQ(Value(14 * r + c), row[c]) << "row " << r << ", " << c;
  }
}

// A file of its own in a temporary folder, named `name` there.
class NamedFile {
 public:
  NamedFile(const std::string& name, const std::string& text)
      : folder_("quelt_catalogue_"), path_((folder_.path() / name).string()) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a test opens the file. Binary mode leaves line ends as given.
    std::ofstream(path_, std::ios::binary) << text;
  }
  CatalogueSource source() const { return {path_, true}; }
  const std::string& path() const { return path_; }

 private:
  // The folder must be declared before the path, because members are built in this order and the
  // path is made from the folder.
  TempFolder folder_;
  std::string path_;
};

// Reads `text` as the named file `name` into a table of three rows of the
// test catalogue, and returns the refusal's message, or "" when it loaded.
std::string Refusal(const std::string& text, SectionTable& sections,
                    const std::string& name = "w.csv") {
  NamedFile file(name, text);
  std::optional<CatalogueRefusal> refusal = ReadCatalogue(sections, file.source());
  if (!refusal) return "";
  // For a named file the message and the reason are the same text, checked here for every refused
  // case.
  EXPECT_EQ(refusal->message, refusal->reason);
  // Its name as given begins the message.
  EXPECT_EQ(0u, refusal->message.find(file.path())) << refusal->message;
  std::string message = refusal->message;
  // The path is replaced by the bare name, so that cases can state their expected message without
  // knowing the temporary folder.
  return message.replace(0, file.path().size(), name);
}

std::string Refusal(const std::string& text, const std::string& name = "w.csv") {
  // Three rows are in the table beforehand, so a refusal that empties it or adds rows shows in the
  // size. Tests that need the loaded rows call the overload that takes their own table.
  SectionTable sections(3, OrdinarySection());
  std::string message = Refusal(text, sections, name);
  if (!message.empty()) {
    EXPECT_EQ(3u, sections.size()) << "the table is left as it was";
  }
  return message;
}

}  // namespace

TEST(ReadCatalogue, GivesTheShippedTableFromEitherShippedFile) {
  const std::string txt = ProjectFile("Sections.txt");
  const std::string csv = ProjectFile("w-sections.csv");
  if (!std::ifstream(txt) || !std::ifstream(csv)) GTEST_SKIP() << "no catalogue at " << txt;
  SectionTable bundled;
  ASSERT_FALSE(ReadSections(bundled, txt.c_str()));
  ASSERT_EQ(203u, bundled.size());
  for (const std::string& path : {csv, txt}) {
    SCOPED_TRACE(path);
    SectionTable named;
    ASSERT_FALSE(ReadCatalogue(named, {path, true}));
    ASSERT_EQ(bundled.size(), named.size());
    for (std::size_t r = 0; r < bundled.size(); ++r) {
      // The comparison is byte for byte, with no tolerance: both files must give exactly the same
      // doubles, not merely close ones.
      ASSERT_EQ(0, std::memcmp(&bundled[r], &named[r], sizeof(Section))) << "row " << r;
    }
  }
}

// The messages name the catalogue as the user named it, also when its bytes
// are those of the table read before; Sections.txt keeps its own name.
TEST(ReadCatalogue, NamesTheTableAsItWasNamed) {
  const std::string txt = ProjectFile("Sections.txt");
  if (!std::ifstream(txt)) GTEST_SKIP() << "no catalogue at " << txt;
  std::ifstream in(txt, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The same bytes lie in two folders under two names, so the second read follows one of identical
  // content and must still report its own path.
  NamedFile first("first.txt", bytes), second("second.txt", bytes);
  for (const NamedFile* file : {&first, &second}) {
    SectionTable sections;
    ASSERT_FALSE(ReadCatalogue(sections, file->source()));
    EXPECT_EQ(file->path(), sections.name);
  }
  TempWorkingDirectory cwd;
  std::ofstream("Sections.txt", std::ios::binary) << bytes;
  SectionTable bundled;
  // A wrong name is set beforehand to show that the read replaces it.
  bundled.name = "first.txt";
  ASSERT_FALSE(ReadCatalogue(bundled, CatalogueSource{}));
  EXPECT_EQ("Sections.txt", bundled.name);
}

TEST(ReadCatalogue, ReadsEveryFormOfTheSameCsvTable) {
  std::vector<std::string> quoted;
  // Every field of the second row is quoted, the numbers as well as the designation.
  for (const std::string& f : Fields(1)) quoted.push_back("\"" + f + "\"");
  struct Case {
    const char* name;
    std::string text;
  };
  // In "quoted", substr(12) drops the first name and its comma so that a quoted one can stand
  // there. In "spaces", row 3 is rebuilt with blanks around its first fields, and the rest is
  // taken from the comma before Text(30), its A.
  const Case cases[] = {
      {"lf", Csv(3)},
      {"crlf", kHeader + "\r\n" + Joined(Fields(0)) + "\r\n" + Joined(Fields(1)) + "\r\n" +
                   Joined(Fields(2)) + "\r\n"},
      {"bom", "\xEF\xBB\xBF" + Csv(3)},
      {"no_last_line_end", Csv(3).substr(0, Csv(3).size() - 1)},
      {"quoted", "\"designation\"," + kHeader.substr(12) + "\n" + Joined(Fields(0)) + "\n" +
                     Joined(quoted) + "\n" + Joined(Fields(2)) + "\n"},
      {"blank_lines", "\n  \n" + kHeader + "\n\n" + Joined(Fields(0)) + "\n \t\n" +
                          Joined(Fields(1)) + "\n" + Joined(Fields(2)) + "\n\n\n"},
      {"spaces", kHeader + "\n" + Joined(Fields(0)) + "\n " + Joined(Fields(1)) + " \n" + "W" +
                     Text(28) + "x" + Text(29) + " , " + Text(28) + "," + Text(29) +
                     Joined(Fields(2)).substr(Joined(Fields(2)).find("," + Text(30))) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NamedFile file("w.csv", c.text);
    SectionTable sections;
    std::optional<CatalogueRefusal> refusal = ReadCatalogue(sections, file.source());
    EXPECT_FALSE(refusal) << refusal->message;
    ExpectTable(sections, 3);
  }
}

TEST(ReadCatalogue, RefusesABadCsvFileNamingTheRowAndTheColumn) {
  std::vector<std::string> depthword = Fields(0);
  depthword[1] = "abc";
  std::vector<std::string> short14 = Fields(2);
  // Without its last field the third row has 14 of the 15, so h is the column reported missing.
  short14.pop_back();
  std::vector<std::string> long16 = Fields(1);
  long16.push_back("1");
  const std::string header = "w.csv: the header must be " + kHeader;
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;
  };
  // Rows count from 1, without the header. "huge_A" is beyond the range of a double, and
  // "long_value" is refused although its digits amount to 1. In "two_rows" the replacement starts
  // just past the header's line end and puts a bad depth in row 1, so the bad Sx of row 2 goes
  // unreported. "header_short" drops the last two characters of the header, ",h".
  const Case cases[] = {
      {"zero_Iy", RowTwoWith(7, "0"), "w.csv row 2: Iy must be a number greater than 0"},
      {"word_Iy", RowTwoWith(7, "abc"), "w.csv row 2: Iy must be a number greater than 0"},
      {"empty_Iy", RowTwoWith(7, ""), "w.csv row 2: Iy must be a number greater than 0"},
      {"nan_h", RowTwoWith(14, "nan"), "w.csv row 2: h must be a number greater than 0"},
      {"huge_A", RowTwoWith(3, "1e400"), "w.csv row 2: A must be a number greater than 0"},
      {"number_and_word", RowTwoWith(3, "12 mm"), "w.csv row 2: A must be a number greater than 0"},
      {"text_after_quote", RowTwoWith(3, "\"12\"5"),
       "w.csv row 2: A must be a number greater than 0"},
      {"long_value", RowTwoWith(3, std::string(4096, '0') + "1"),
       "w.csv row 2: A must be a number greater than 0"},
      {"unclosed_quote", RowTwoWith(3, "\"12"), "w.csv row 2: A has no closing quote"},
      {"short_row", Csv(2) + Joined(short14) + "\n", "w.csv row 3: h is missing"},
      {"designation_alone", Csv(0) + "W310x97\n", "w.csv row 1: nominaldepth is missing"},
      {"long_row", Csv(1) + Joined(long16) + "\n",
       "w.csv row 2: more fields than the 15 of the header"},
      {"other_depth", RowTwoWith(0, "W" + Text(15) + "x" + Text(15)),
       "w.csv row 2: designation does not agree with nominaldepth and mass"},
      {"capital_x", RowTwoWith(0, "W" + Text(14) + "X" + Text(15)),
       "w.csv row 2: designation does not agree with nominaldepth and mass"},
      {"no_w", RowTwoWith(0, Text(14) + "x" + Text(15)),
       "w.csv row 2: designation does not agree with nominaldepth and mass"},
      {"no_designation", RowTwoWith(0, ""),
       "w.csv row 2: designation does not agree with nominaldepth and mass"},
      // The first fault in file order is the one named.
      {"two_rows",
       RowTwoWith(5, "-1").replace(kHeader.size() + 1, Joined(Fields(0)).size(), Joined(depthword)),
       "w.csv row 1: nominaldepth must be a number greater than 0"},
      {"header_only", Csv(0), "w.csv holds no rows"},
      {"header_short",
       kHeader.substr(0, kHeader.size() - 2) + "\n" + Csv(1).substr(kHeader.size() + 1), header},
      {"header_renamed", "Designation" + Csv(1).substr(11), header},
      {"header_reordered", "designation,mass,nominaldepth" + Csv(1).substr(29), header},
      {"no_header", Csv(2).substr(kHeader.size() + 1), header},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.refusal, Refusal(c.text));
  }
}

// The catalogue's own rules where a schedule reads quotes otherwise: a quote
// opens a field only as its first byte, a CR outside quotes stays in the
// field as white space, and a vertical tab or form feed may follow a
// closing quote.
TEST(ReadCatalogue, ReadsQuotesByItsOwnRules) {
  const std::vector<std::string> row2 = Fields(1);
  const std::string A = row2[3];
  // Three good fields put the unclosed quote of "unclosed_row" in the fourth, which is A.
  const std::vector<std::string> first3(row2.begin(), row2.begin() + 3);
  const std::string badA = "w.csv row 2: A must be a number greater than 0";
  const std::string header = "w.csv: the header must be " + kHeader;
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;  // "" where the table loads
  };
  // A in row 2 is "16.250000", so "cr_inside" splits it after the 1. The NUL is built with
  // std::string(1, '\0') because a plain literal would end at it. In "unclosed_past_the_header"
  // the open quote is in a sixteenth field, and the surplus field is reported rather than the
  // missing quote.
  const Case cases[] = {
      {"space_before_quote", RowTwoWith(3, " \"" + A + "\""), badA},
      {"space_before_unclosed_quote", RowTwoWith(3, " \"" + A), badA},  // the quote opens nothing
      {"quote_inside", RowTwoWith(3, A.substr(0, 1) + "\"" + A.substr(1)), badA},
      {"quote_ending", RowTwoWith(3, A + "\""), badA},
      {"cr_inside", RowTwoWith(3, A.substr(0, 1) + "\r" + A.substr(1)), badA},
      {"nul_after_quote", RowTwoWith(3, "\"" + A + "\"" + std::string(1, '\0')), badA},
      {"cr_after_value", RowTwoWith(3, A + "\r"), ""},
      {"blanks_after_quote", RowTwoWith(3, "\"" + A + "\" \t\v\f\r"), ""},
      // Text after the closing quote of a lone empty field leaves a blank line.
      {"blank_quoted_line", kHeader + "\n\"\"x\n" + Csv(3).substr(kHeader.size() + 1), ""},
      {"quote_in_header", "desig\"nation" + Csv(3).substr(11), header},
      {"unclosed_header", "\"designation" + Csv(3).substr(11), header},
      {"unclosed_row", Csv(1) + Joined(first3) + ",\"12,3\n",
       "w.csv row 2: A has no closing quote"},
      {"unclosed_past_the_header", Csv(1) + Joined(Fields(1)) + ",\"1\n",
       "w.csv row 2: more fields than the 15 of the header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An expected "" shows only that the table loads; its values are not compared in this test.
    EXPECT_EQ(c.refusal, Refusal(c.text));
  }
}

TEST(ReadCatalogue, RefusesABadNamedFileOfNumbersNamingTheRowAndTheColumn) {
  std::string word = Numbers(3);
  // Number 20 is 14 × 1 + 6: row 2, and column 6 counting from 0, which is Iy.
  word.replace(word.find(Text(20)), Text(20).size(), "W310x97");
  std::string zero = Numbers(3);
  // Number 35 is 14 × 2 + 7, so the zero lands in J of row 3.
  zero.replace(zero.find(Text(35)), Text(35).size(), "0");
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;
  };
  // "short_last_row" is cut just before number 40 = 14 × 2 + 12, so row 3 ends after t and w is
  // the first column missing.
  const Case cases[] = {
      // Number 14 r + c is row r + 1, column c.
      {"word", word, "n.txt row 2: Iy must be a number greater than 0"},
      {"zero", zero, "n.txt row 3: J must be a number greater than 0"},
      {"short_last_row", Numbers(3).substr(0, Numbers(3).rfind(Text(40))),
       "n.txt row 3: w is missing"},
      {"empty", "", "n.txt holds no rows"},
      {"blank", " \n\t\n", "n.txt holds no rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.refusal, Refusal(c.text, "n.txt"));
  }
}

TEST(ReadCatalogue, TakesANamedTableOf1To10000Rows) {
  // These are both ends of the accepted range and a small table between them; the refusals below
  // lie one row past the upper end.
  for (int rows : {1, 3, 10000}) {
    for (bool csv : {true, false}) {
      SCOPED_TRACE(testing::Message() << rows << (csv ? " rows of CSV" : " rows of numbers"));
      SectionTable sections;
      // The name has no extension, so only the content can tell the two forms apart. The table is
      // passed in because its values are checked afterwards, when the file is already gone.
      EXPECT_EQ("", Refusal(csv ? Csv(rows) : Numbers(rows), sections, "t"));
      ExpectTable(sections, rows);
    }
  }
  EXPECT_EQ("t holds more than 10000 rows", Refusal(Csv(10001), "t"));
  EXPECT_EQ("t holds more than 10000 rows", Refusal(Numbers(10001), "t"));
}

TEST(ReadCatalogue, TellsCsvByACommaInTheFirstLineThatIsNotBlank) {
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;
  };
  const std::string header = "f: the header must be " + kHeader;
  // A line of spaces, tabs or a CR counts as blank and does not settle the form. In the last case
  // "0.25" becomes "0,25", so a file of numbers with a decimal comma is taken for CSV and refused
  // by its header.
  const Case cases[] = {
      // "3,5" is 3 and a word, as "%lf" reads it.
      {"numbers_then_a_comma_later", Numbers(1) + "3,5\n",
       "f row 2: mass must be a number greater than 0"},
      {"comma_in_the_first_line", "1 2 3,5\n" + Numbers(1), header},
      {"comma_after_blank_lines", "\n \r\n\t\n1,2\n" + Numbers(1), header},
      {"decimal_comma_of_numbers", Numbers(1).replace(0, 4, "0,25"), header},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.refusal, Refusal(c.text, "f"));
  }
}

// A read function that gives the file's bytes up to byte `failat`, then
// fails with EIO.
struct FailingRead {
  std::size_t failat;
  // The count is kept outside the object, so copies of it share one count and the const call
  // operator can still advance it.
  std::size_t* given;
  std::size_t operator()(std::FILE* fp, char* data, std::size_t size, int& error) const {
    // This cannot wrap below zero: each call reads at most the room left, so the count never
    // passes failat.
    std::size_t room = failat - *given;
    std::size_t n = std::fread(data, 1, size < room ? size : room, fp);
    *given += n;
    // The error comes with the call that gives the last allowed byte, so one call can return both
    // data and an error. With failat 0 the first call fails with nothing read.
    if (*given == failat) error = EIO;
    return n;
  }
};

TEST(ReadCatalogue, RefusesANamedFileThatCannotBeReadWithTheSystemsReason) {
  const std::string eio = std::string("cannot be read: ") + std::strerror(EIO);
  for (const std::string& text : {Csv(3), Numbers(3)}) {
    // Even with every byte given, a failed read in place of the end of the
    // file leaves the table unknown.
    for (std::size_t failat : {std::size_t{0}, text.size() / 2, text.size()}) {
      // The first 11 characters tell the form in a failure message: "designation" for CSV, digits
      // for numbers.
      SCOPED_TRACE(testing::Message() << text.substr(0, 11) << " failing at " << failat);
      NamedFile file("f", text);
      SectionTable sections(2, OrdinarySection());
      // The count starts again for every read, or the next one would fail too early.
      std::size_t given = 0;
      std::optional<CatalogueRefusal> refusal =
          ReadCatalogue(sections, file.source(), FailingRead{failat, &given});
      ASSERT_TRUE(refusal);
      EXPECT_EQ(file.path() + " " + eio, refusal->message);
      EXPECT_EQ(2u, sections.size());
    }
  }
  TempFolder folder("quelt_catalogue_");
  SectionTable sections;
  const std::string missing = (folder.path() / "none.csv").string();
  std::optional<CatalogueRefusal> refusal = ReadCatalogue(sections, {missing, true});
  ASSERT_TRUE(refusal);
  EXPECT_EQ(missing + " cannot be read: " + std::strerror(ENOENT), refusal->message);
#ifndef _WIN32
  // On such systems a folder can be opened for reading and fail only when read, so this reaches
  // the system's reason by another way than the missing file does. Windows behaves differently
  // here.
  refusal = ReadCatalogue(sections, {folder.path().string(), true});
  ASSERT_TRUE(refusal);
  EXPECT_EQ(folder.path().string() + " cannot be read: Is a directory", refusal->message);
#endif
}

// Overwrites the file at `path` with `text`.
void Rewrite(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(ReadCatalogue, AFileReadAgainGivesWhatItHoldsNow) {
  // Each read follows one of another file or of other rules, so that a table
  // kept from an earlier read could be given where the file has changed.
  TempWorkingDirectory dir;
  const CatalogueSource bundled;  // Sections.txt here
  std::string table = Numbers(203);
  std::string edited = table;
  // "100.250000" becomes "900.250000": the length is unchanged, so a comparison of file sizes
  // alone would miss the edit.
  edited.replace(edited.find(Text(100)), Text(100).size(), Text(100).replace(0, 1, "9"));
  struct Step {
    const char* what;
    std::string text;
    bool named;
    int rows;         // 0: refused
    double value100;  // number 100 of the table read
  };
  // A table of 203 rows holds numbers 0 to 2841, so cutting before Text(2841) leaves the last row
  // one short, and that is refused. The same 204 rows give 203 or 204 depending on whether the
  // file is named, so a kept table must not pass from one rule to the other.
  const Step steps[] = {
      {"the table", table, false, 203, Value(100)},
      {"the same again", table, false, 203, Value(100)},
      {"a number changed, the same length", edited, false, 203, 900.25},
      {"back as it was", table, false, 203, Value(100)},
      // Sections.txt ignores what follows its table; a named file does not.
      {"a row more", Numbers(204), false, 203, Value(100)},
      {"a row more, named", Numbers(204), true, 204, Value(100)},
      {"a row more, not named", Numbers(204), false, 203, Value(100)},
      {"a row less, named", table, true, 203, Value(100)},
      {"a number less", table.substr(0, table.rfind(Text(2841))), false, 0, 0},
      {"and as it was", table, false, 203, Value(100)},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Rewrite("Sections.txt", step.text);
    // A new table for each step means that no value can be left over from the step before.
    SectionTable sections;
    std::optional<CatalogueRefusal> refusal =
        ReadCatalogue(sections, step.named ? CatalogueSource{"Sections.txt", true} : bundled);
    if (step.rows == 0) {
      EXPECT_TRUE(refusal);
      continue;
    }
    ASSERT_FALSE(refusal) << refusal->message;
    ASSERT_EQ(static_cast<std::size_t>(step.rows), sections.size());
    EXPECT_EQ(step.value100, sections[7].A);  // number 100 = 14 * 7 + 2
  }
}

TEST(ReadCatalogue, AFailedReadRefusesAFileThatMatchesTheTableReadBefore) {
  // The first read loads the table; the second gives the same bytes, but the
  // read fails before the table is whole (or, for a named file, where its
  // end should be).
  struct Case {
    const char* name;
    std::string text;
    bool named;
    std::size_t failat;
    bool loads;
  };
  const std::string table = Numbers(203);
  // Three bytes short, the numbers end in "2841.2500", which is still the right value, yet the
  // failed read must refuse it. At table.size() the unnamed table is whole and loads, while a
  // named one is refused because only the end of the file shows that no row follows. Byte 100 of
  // the CSV lies in its first row.
  const Case cases[] = {
      {"Sections.txt, inside", table, false, table.size() - 3, false},
      {"Sections.txt, after the table", table, false, table.size(), true},
      {"Sections.txt, after what follows the table", table + "1 2 3\n", false, table.size() + 6,
       true},
      {"named numbers, at the end", table, true, table.size(), false},
      {"named CSV, at the end", Csv(3), true, Csv(3).size(), false},
      {"named CSV, inside", Csv(3), true, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkingDirectory dir;
    Rewrite("Sections.txt", c.text);
    const CatalogueSource source{"Sections.txt", c.named};
    SectionTable sections;
    ASSERT_FALSE(ReadCatalogue(sections, source));
    SectionTable again;
    // Only the second read fails; the one above uses the ordinary read function and must succeed.
    std::size_t given = 0;
    std::optional<CatalogueRefusal> refusal =
        ReadCatalogue(again, source, FailingRead{c.failat, &given});
    EXPECT_EQ(!c.loads, refusal.has_value());
    // A refused read must leave the new table empty, even though the same bytes loaded a moment
    // before.
    EXPECT_EQ(c.loads ? sections.size() : 0u, again.size());
    if (refusal) {
      EXPECT_EQ(std::string("Sections.txt cannot be read: ") + std::strerror(EIO),
                refusal->message);
    }
  }
}

TEST(ReadCatalogue, ThreadsReadingTwoCatalogueFilesEachGetTheirOwn) {
  TempFolder folder("quelt_catalogue_");
  const std::string three = (folder.path() / "three.csv").string();
  const std::string four = (folder.path() / "four.txt").string();
  Rewrite(three, Csv(3));
  Rewrite(four, Numbers(4));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop changes it while threads run. The rest is captured
    // by reference and outlives the threads, which are joined before the test ends.
    threads.emplace_back([&, t] {
      for (int k = 0; k < 200; ++k) {
        // Each thread alternates between the files, and neighbouring threads start on different
        // ones, so a table kept from one file is soon met by a read of the other.
        bool csv = (t + k) % 2 == 0;
        SectionTable sections;
        std::optional<CatalogueRefusal> refusal =
            ReadCatalogue(sections, {csv ? three : four, true});
        // The order matters: the size is checked before back() is used, which needs a row. The
        // last number is 14 × 3 − 1 = 41, so 41.25, for the CSV, and 55.25 for the four rows of
        // numbers.
        if (refusal || sections.size() != (csv ? 3u : 4u) ||
            sections.back().h != Value(14 * sections.size() - 1)) {
          ++wrong;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(0, wrong.load());
}

TEST(CataloguePath, IsTheNamedFileOrSectionsTxtOfTheWorkingDirectory) {
  TempWorkingDirectory dir;
  EXPECT_EQ("none.csv", CataloguePath({"none.csv", true}));  // as given, there or not
  // One number is no whole table, which does not matter here: only the path is asked for.
  std::ofstream("Sections.txt") << "1\n";
  EXPECT_EQ("Sections.txt", CataloguePath({}));
  std::ofstream("w.csv") << "1\n";
  // The named file is chosen although Sections.txt is in the folder too.
  EXPECT_EQ("w.csv", CataloguePath({"w.csv", true}));
}

}  // namespace quelt
