#include "batch/Batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "TestCatalogue.h"
#include "TestText.h"

namespace quelt {

namespace {

// The first column of the transcripts: C1 designs to W250x73 in 2 sweeps.
const char* const kHeader = "id,design,Cf,L,Lu,ends,member1,support1,member2\n";
const char* const kColumnRow = "C1,column,2500,3500,8000,4,W310x97,2,W310x60\n";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A batch run in a folder of its own on the schedule `text`, the bundled
// catalogue named, with what it wrote.
struct BatchRun {
  int status;
  std::string err, summary, page;
};

BatchRun RunOn(const std::string& text, const ReadFn& read, bool html = false) {
  TempWorkingDirectory cwd;
  std::ofstream("s.csv", std::ios::binary) << text;
  Options o;
  o.batch = "s.csv";
  o.summary = "summary.csv";
  o.catalogue = ProjectFile("Sections.txt");
  o.jobs = 1;
  if (html) o.html = "page.html";
  testing::internal::CaptureStderr();
  int status = RunBatch(o, read);
  std::string err = testing::internal::GetCapturedStderr();
  return {status, err, Slurp("summary.csv"), html ? Slurp("page.html") : ""};
}

}  // namespace

// A read that fails after the header and the first row: the row read is in
// the summary, and the batch ends with the system's reason.
TEST(RunBatch, AReadErrorAfterTheHeaderKeepsTheRowsBeforeIt) {
  if (ProjectFile("Sections.txt").empty()) GTEST_SKIP() << "the source tree is not known";
  const std::string text =
      std::string(kHeader) + kColumnRow + "C2,column,1000,3000,8000,4,W310x97,2,W310x60\n";
  const std::size_t good = std::string(kHeader).size() + std::string(kColumnRow).size();
  bool failed = false;
  BatchRun run = RunOn(text, [&](std::FILE* fp, char* data, std::size_t size, int& error) {
    if (failed) {
      error = EIO;
      return std::size_t{0};
    }
    failed = true;
    return ReadFile(fp, data, std::min(size, good), error);
  });
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("quelt: cannot read the schedule: s.csv: Input/output error\n", run.err);
  EXPECT_EQ(2, Count(run.summary, "\n"));  // the header and C1
  EXPECT_TRUE(Contains(run.summary, "\nC1,column,quelt,350,2500,,,3500,8000,"));
}

// The reproducers of a quote that never closes: the rows before it are
// designed, the batch ends there; and a stray quote that a later one would
// have closed no longer swallows the rows between them.
TEST(RunBatch, AQuoteThatNeverClosesEndsTheBatchAndAStrayOneIsAnErrorRow) {
  if (ProjectFile("Sections.txt").empty()) GTEST_SKIP() << "the source tree is not known";
  BatchRun unclosed = RunOn(std::string(kHeader) + kColumnRow +
                                "\"first,column,2500,3500,8000,4,W310x97,2,W310x60\n" + kColumnRow,
                            ReadFile);
  EXPECT_EQ(2, unclosed.status);
  EXPECT_EQ("quelt: cannot read the schedule: s.csv: row 2 has a quote that never closes\n",
            unclosed.err);
  EXPECT_EQ(2, Count(unclosed.summary, "\n"));

  BatchRun stray = RunOn(std::string(kHeader) + kColumnRow +
                             "fir\"st,column,2500,3500,8000,4,W310x97,2,W310x60\n" + kColumnRow +
                             "C4,column,2500,3500,8000,4,W310x97,2,W310\"x60\n",
                         ReadFile);
  const std::string why =
      ": the field's quotes are out of place; enclose the whole field in quotes and double each "
      "quote inside it.";
  EXPECT_EQ(1, stray.status);
  EXPECT_EQ(5, Count(stray.summary, "\n"));  // the header and four rows
  EXPECT_EQ(
      "not designed: fir\"st: row 2, id" + why + "\nnot designed: C4: row 4, member2" + why + "\n",
      stray.err);
  EXPECT_TRUE(
      Contains(stray.summary, "\n\"fir\"\"st\",column,quelt,350,,,,,,,,,,,,,error,\"row 2, id"));
}

// A row without an id is named by its row on the page and on standard error.
TEST(RunBatch, ARowWithoutAnIdIsNamedByItsRow) {
  if (ProjectFile("Sections.txt").empty()) GTEST_SKIP() << "the source tree is not known";
  BatchRun run =
      RunOn(std::string(kHeader) + ",column,2500,3500,8000,4,W310x97,2,W310x60\n", ReadFile, true);
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("not designed: row 1: row 1, id: every member needs an id.\n", run.err);
  EXPECT_TRUE(Contains(run.page, "<h2>Not designed: row 1</h2>"));
}

}  // namespace quelt
