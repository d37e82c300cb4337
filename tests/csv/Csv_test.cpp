/*
 * Tests CsvReader on real files: ReadAll writes the given bytes to a temporary file, drains the
 * reader record by record and returns the fields, the starting lines and the final error together.
 * The tests compare these with what each input should give. Next returns false both at the end of
 * the input and on a failure, so error() is what tells the two apart. The caller owns the stream
 * and closes it after the last use of the reader.
 */
#include "csv/Csv.h"

#include <gtest/gtest.h>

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
  int error;
};

Read ReadAll(const std::string& bytes) {
  TempFile file(bytes);
  std::FILE* in = std::fopen(file.path().c_str(), "rb");
  EXPECT_NE(nullptr, in);
  Read read{{}, {}, 0};
  CsvReader reader(in);
  std::vector<std::string> fields;
  while (reader.Next(fields)) {
    read.records.push_back(fields);
    read.lines.push_back(reader.line());
  }
  read.error = reader.error();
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
  // A blank line gives no record, while ",," gives three empty fields. The mark's literals stop
  // before the b because a hex escape would take that letter as another digit.
  const Case cases[] = {
      {"plain", "id,design\nC1,column\n", {{"id", "design"}, {"C1", "column"}}},
      {"no line end at the end", "a,b", {{"a", "b"}}},
      {"empty fields", ",,\nx,\n", {{"", "", ""}, {"x", ""}}},
      {"spaces kept", " a , b\t\n", {{" a ", " b\t"}}},
      {"quoted comma", "\"W310x97, upper\",2\n", {{"W310x97, upper", "2"}}},
      {"doubled quotes", "\"say \"\"no\"\"\",\"\"\"\"\n", {{"say \"no\"", "\""}}},
      {"empty quoted field", "a,\"\",b\n", {{"a", "", "b"}}},
      {"line break in quotes", "\"two\nlines\",x\ny\n", {{"two\nlines", "x"}, {"y"}}},
      {"CRLF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"CRLF in quotes is kept", "\"a\r\nb\",c\r\n", {{"a\r\nb", "c"}}},
      {"byte-order mark", "\xEF\xBB\xBFid,design\r\nC1,beam\r\n", {{"id", "design"}, {"C1", "beam"}}},
      {"byte-order mark before a quote", "\xEF\xBB\xBF\"id\",design\n", {{"id", "design"}}},
      {"a mark later is text", "a\n\xEF\xBB\xBF" "b\n", {{"a"}, {"\xEF\xBB\xBF" "b"}}},
      {"blank lines", "\n\na\n\r\n\nb\n\n\n", {{"a"}, {"b"}}},
      {"a mark and a blank line", "\xEF\xBB\xBF\r\nid\r\n", {{"id"}}},
      {"empty file", "", {}},
      {"blank file", "\n\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read read = ReadAll(c.bytes);
    EXPECT_EQ(c.records, read.records);
    EXPECT_EQ(0, read.error);
  }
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

}  // namespace quelt
