#include "csv/Csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace quelt {

namespace {

using Records = std::vector<std::vector<std::string>>;

// A file holding `bytes` exactly, in a temporary folder of its own.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes)
      : folder_("quelt_csv_"), path_((folder_.path() / "schedule.csv").string()) {
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
    // bytes can be read back at once; binary mode keeps CR and LF as given.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  const std::string& path() const { return path_; }

 private:
  // Declared before path_, whose initializer uses it.
  TempFolder folder_;
  std::string path_;
};

struct Read {
  Records records;
  std::vector<long> lines;  // the line each record began on
  std::vector<int> misquoted;  // each record's first field with a quote out of place
  int error;
  bool unclosed;
};

Read ReadAll(const std::string& bytes) {
  TempFile file(bytes);
  std::FILE* in = std::fopen(file.path().c_str(), "rb");
  EXPECT_NE(nullptr, in);
  Read read{{}, {}, {}, 0, false};
  CsvReader reader(in);
  std::vector<std::string> fields;
  while (reader.Next(fields)) {
    read.records.push_back(fields);
    read.lines.push_back(reader.line());
    read.misquoted.push_back(reader.misquoted());
  }
  read.error = reader.error();
  read.unclosed = reader.unclosed();
  std::fclose(in);
  return read;
}

}  // namespace

TEST(CsvReader, ReadsRecordsAsRfc4180WritesThem) {
  struct Case {
    const char* name;
    std::string bytes;
    Records records;
  };
  const Case cases[] = {
      {"plain", "id,design\nC1,column\n", {{"id", "design"}, {"C1", "column"}}},
      {"no line end at the end", "a,b", {{"a", "b"}}},
      {"a quoted field ends the file", "a,\"b\"", {{"a", "b"}}},
      {"empty fields", ",,\nx,\n", {{"", "", ""}, {"x", ""}}},
      {"spaces kept", " a , b\t\n", {{" a ", " b\t"}}},
      {"quoted comma", "\"W310x97, upper\",2\n", {{"W310x97, upper", "2"}}},
      {"doubled quotes", "\"say \"\"no\"\"\",\"\"\"\"\n", {{"say \"no\"", "\""}}},
      {"empty quoted field", "a,\"\",b\n", {{"a", "", "b"}}},
      {"spaces around quotes", " \"a b\"\t, \"c\"\r\n", {{"a b", "c"}}},
      {"line break in quotes", "\"two\nlines\",x\ny\n", {{"two\nlines", "x"}, {"y"}}},
      {"CRLF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"CRLF in quotes is kept", "\"a\r\nb\",c\r\n", {{"a\r\nb", "c"}}},
      {"byte-order mark",
       "\xEF\xBB\xBFid,design\r\nC1,beam\r\n",
       {{"id", "design"}, {"C1", "beam"}}},
      {"byte-order mark before a quote", "\xEF\xBB\xBF\"id\",design\n", {{"id", "design"}}},
      {"a mark later is text",
       "a\n\xEF\xBB\xBF"
       "b\n",
       {{"a"},
        {"\xEF\xBB\xBF"
         "b"}}},
      {"blank lines", "\n\na\n\r\n\nb\n\n\n", {{"a"}, {"b"}}},
      {"a mark and a blank line", "\xEF\xBB\xBF\r\nid\r\n", {{"id"}}},
      {"empty file", "", {}},
      {"blank file", "\n\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read read = ReadAll(c.bytes);
    EXPECT_EQ(c.records, read.records);
    EXPECT_EQ(std::vector<int>(read.records.size(), -1), read.misquoted);
    EXPECT_EQ(0, read.error);
    EXPECT_FALSE(read.unclosed);
  }
}

// A quote that does not enclose its whole field: the record is given as it
// stands, with the field named, and the records after it are whole.
TEST(CsvReader, NamesTheFieldWhoseQuotesAreOutOfPlace) {
  struct Case {
    const char* name;
    std::string bytes;
    Records records;
    std::vector<int> misquoted;
  };
  const Case cases[] = {
      {"a quote inside a field", "a,fir\"st,c\nd\n", {{"a", "fir\"st", "c"}, {"d"}}, {1, -1}},
      {"a quote ending a field", "a,b\",c\nd\n", {{"a", "b\"", "c"}, {"d"}}, {1, -1}},
      {"text after the closing quote", "\"W310\"x97,b\n", {{"W310x97", "b"}}, {0}},
      // Two stray quotes on different lines enclose nothing: no row vanishes.
      {"two stray quotes",
       "a,b\"c\nd\ne,f\"g\n",
       {{"a", "b\"c"}, {"d"}, {"e", "f\"g"}},
       {1, -1, 1}},
      {"the first of two", "x\"y,\"z\"w\n", {{"x\"y", "zw"}}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read read = ReadAll(c.bytes);
    EXPECT_EQ(c.records, read.records);
    EXPECT_EQ(c.misquoted, read.misquoted);
    EXPECT_FALSE(read.unclosed);
  }
}

// A quote that never closes ends the reading: the records before it are
// given, the one it opens is not.
TEST(CsvReader, StopsAtAQuoteThatNeverCloses) {
  for (const char* bytes : {"id\nC1\n\"first,x\nC3\n", "id\nC1\n\"", "id\nC1\na,\"b\"\"\n"}) {
    SCOPED_TRACE(bytes);
    Read read = ReadAll(bytes);
    EXPECT_EQ((Records{{"id"}, {"C1"}}), read.records);
    EXPECT_TRUE(read.unclosed);
    EXPECT_EQ(0, read.error);
  }
}

// A read that fails after the first bytes: the whole records before it are
// given, then the reader stops with the system's reason.
TEST(CsvReader, StopsAtAFailedReadAfterTheRecordsBeforeIt) {
  TempFile file("id,design\nC1,column\nC2,beam\n");
  std::FILE* in = std::fopen(file.path().c_str(), "rb");
  ASSERT_NE(nullptr, in);
  // The first 20 bytes, "id,design\nC1,column\n", then EIO.
  bool failed = false;
  CsvReader reader(in, [&](std::FILE* fp, char* data, std::size_t size, int& error) {
    if (failed) {
      error = EIO;
      return std::size_t{0};
    }
    failed = true;
    return ReadFile(fp, data, std::min<std::size_t>(size, 20), error);
  });
  std::vector<std::string> fields;
  ASSERT_TRUE(reader.Next(fields));
  ASSERT_TRUE(reader.Next(fields));
  EXPECT_EQ((std::vector<std::string>{"C1", "column"}), fields);
  EXPECT_FALSE(reader.Next(fields));
  EXPECT_EQ(EIO, reader.error());
  EXPECT_FALSE(reader.unclosed());
  std::fclose(in);
}

TEST(CsvReader, CountsTheLineEachRecordBeginsOn) {
  // A line break inside quotes and blank lines count as lines of the file.
  Read read = ReadAll("id,note\n\"C1\",\"two\r\nlines\"\r\n\r\nB1,x\n");
  ASSERT_EQ(3u, read.records.size());
  EXPECT_EQ((std::vector<long>{1, 2, 5}), read.lines);
}

TEST(CsvReader, SaysWhyAFileCannotBeRead) {
  // A folder opens as a stream on POSIX systems and fails at the first read.
  TempFolder folder("quelt_csv_");
  std::FILE* in = std::fopen(folder.path().string().c_str(), "rb");
  if (in == nullptr) GTEST_SKIP() << "this system opens no folder as a stream";
  CsvReader reader(in);
  std::vector<std::string> fields;
  EXPECT_FALSE(reader.Next(fields));
  EXPECT_EQ(EISDIR, reader.error());
  std::fclose(in);
}

// A reader that keeps at most 2 fields of 3 bytes, and where a quote opens
// a field only as its first byte: what it counts and names past its limits.
TEST(CsvReader, CountsWhatItDoesNotKeepAndNamesEveryMisquotedField) {
  TempFile file("abcdef,\"xy\"z,g,h\n \"q\",r\"\n\"ab\"\v,\"open\n");
  std::FILE* in = std::fopen(file.path().c_str(), "rb");
  ASSERT_NE(nullptr, in);
  ByteSource source(in, ReadFile);
  CsvReader reader(source, CsvDialect{false, false, ByteSet(" \t\r\v\f"), false, 3, 2});
  std::vector<std::string> fields;
  ASSERT_TRUE(reader.Next(fields));
  EXPECT_EQ((std::vector<std::string>{"abc", "xy"}), fields);
  EXPECT_EQ(4u, reader.count());
  EXPECT_TRUE(reader.Misquoted(1));
  EXPECT_FALSE(reader.Misquoted(0));
  ASSERT_TRUE(reader.Next(fields));  // the spaces are text, the quote out of place
  EXPECT_EQ((std::vector<std::string>{" \"q", "r\""}), fields);
  EXPECT_EQ(0, reader.misquoted());
  EXPECT_TRUE(reader.Misquoted(1));
  // The record a quote never closes is given as far as it goes.
  EXPECT_FALSE(reader.Next(fields));
  EXPECT_TRUE(reader.unclosed());
  EXPECT_EQ((std::vector<std::string>{"ab", "ope"}), fields);
  EXPECT_EQ(2u, reader.count());
  EXPECT_EQ(-1, reader.misquoted());
  std::fclose(in);
}

TEST(CsvField, QuotesOnlyWhereAFieldNeedsIt) {
  EXPECT_EQ("W310x97", CsvField("W310x97"));
  EXPECT_EQ("class 4", CsvField("class 4"));
  EXPECT_EQ("\"a,b\"", CsvField("a,b"));
  EXPECT_EQ("\"say \"\"no\"\"\"", CsvField("say \"no\""));
  EXPECT_EQ("\"two\nlines\"", CsvField("two\nlines"));
  // A reader drops a CR outside quotes, as the end of a CRLF line.
  EXPECT_EQ("\"a\rb\"", CsvField("a\rb"));
}

}  // namespace quelt
