/*
 * Tests the output files against a real disk, counting the entries of a temporary folder to show
 * which files exist at each step. AtomicFile collects its text in a temporary file beside the
 * target and puts it in place only on Commit, while ScratchFile keeps text aside until it is read
 * back once. RowFile instead truncates its target on opening and writes straight into it. Failures
 * arrive as FileFailed, whose message gives the kind of file, the path and the system's reason.
 */
#include "io/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "TempFolder.h"
#include "console/Console.h"
#include "io/FileCalls.h"

namespace quelt {

namespace {

// Binary mode keeps newlines as the bytes on disk, so comparisons are exact on each platform. A
// file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The unnamed stream is destroyed at the end of the statement, so
// the text is flushed and the file closed before the function returns.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Counts files and folders directly inside the folder, without descending. A default-constructed
// directory_iterator serves as the end.
int Entries(const std::filesystem::path& folder) {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder),
                                        std::filesystem::directory_iterator()));
}

}  // namespace

TEST(AtomicFile, AFolderOrAnEmptyNameFailsAtOnceNamingIt) {
  TempFolder tmp("quelt_files_");
  const std::string folder = tmp.path().string();
  struct Case {
    std::string path, message;
  };
  const Case cases[] = {
      {folder, "cannot write the calculation sheet: " + folder + ": Is a directory"},
      {"", "cannot write the calculation sheet: : No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      AtomicFile file(c.path, "calculation sheet", false);
      // Reached only if the constructor did not throw; the failure has to come from opening,
      // before anything is written.
      ADD_FAILURE() << "opened";
    } catch (const FileFailed& e) {
      EXPECT_EQ(c.message, e.what());
    }
  }
  EXPECT_EQ(0, Entries(tmp.path()));  // no temporary file made inside the folder
}

TEST(ScratchFile, GivesBackWhatWasWrittenInOrderThenLeavesNothing) {
  TempFolder tmp("quelt_files_");
  const std::filesystem::path page = tmp.path() / "page.html";
  std::string parts;
  // The numbered lines come to 208890 bytes, and since no two are alike, a lost, repeated or
  // misplaced piece changes the result.
  for (int i = 0; i < 20000; ++i) parts += "part " + std::to_string(i) + "\n";  // > 64 KiB
  std::string back;
  {
    ScratchFile scratch(page.string(), "calculation sheet");
    EXPECT_EQ(1, Entries(tmp.path()));  // beside the page, which is not there yet
    scratch.Write(parts.substr(0, 100));
    scratch.Write(parts.substr(100));
    // The text may arrive in several pieces, so each is appended.
    scratch.ReadBack([&](std::string_view piece) { back.append(piece); });
    // The scratch file is already gone after reading back, while its object is still alive.
    EXPECT_EQ(0, Entries(tmp.path()));
  }
  EXPECT_EQ(parts, back);
  {
    ScratchFile dropped(page.string(), "calculation sheet");
    dropped.Write("never read back");
  }
  EXPECT_EQ(0, Entries(tmp.path()));  // removed when destroyed
}

TEST(AtomicFile, TheFileIsReplacedOnlyByCommit) {
  TempFolder tmp("quelt_files_");
  const std::filesystem::path page = tmp.path() / "page.html";
  Write(page, "old");
  {
    AtomicFile file(page.string(), "calculation sheet", false);
    file.Write("new");
    EXPECT_FALSE(file.direct());
    EXPECT_EQ("old", Read(page));
  }  // not committed: the temporary file goes
  EXPECT_EQ("old", Read(page));
  EXPECT_EQ(1, Entries(tmp.path()));
  AtomicFile file(page.string(), "calculation sheet", false);
  file.Write("new");
  file.Commit();
  EXPECT_EQ("new", Read(page));
  // The object is still alive here, so it is the commit itself that leaves no temporary file
  // behind.
  EXPECT_EQ(1, Entries(tmp.path()));
}

TEST(AtomicFile, ATemporaryNameThatIsTakenIsPassedOverAndLeftAsItWas) {
  TempFolder tmp("quelt_files_");
  const std::filesystem::path page = tmp.path() / "page.html";
  // The first name the program would try for its temporary file.
  const std::filesystem::path taken =
      tmp.path() / ("page.html.tmp" + std::to_string(ProcessId()) + "-0");
  Write(page, "old");
  // Created before the AtomicFile, which already has its temporary file once constructed.
  Write(taken, "another program's");
  {
    AtomicFile file(page.string(), "calculation sheet", false);
    file.Write("new");
    EXPECT_EQ(3, Entries(tmp.path()));  // its own temporary file beside the taken one
  }  // not committed: only its own temporary file goes
  EXPECT_EQ(2, Entries(tmp.path()));
  AtomicFile file(page.string(), "calculation sheet", false);
  file.Write("new");
  file.Commit();
  EXPECT_EQ("new", Read(page));
  EXPECT_EQ("another program's", Read(taken));
  EXPECT_EQ(2, Entries(tmp.path()));
}

TEST(AtomicFile, ACommitThatCannotReplaceTheFileRemovesTheTemporaryAndNamesTheFile) {
  TempFolder tmp("quelt_files_");
  const std::filesystem::path page = tmp.path() / "page.html";
  // Constructed while the name is still free: a folder already there would be refused by the
  // constructor, and Commit would never be reached.
  AtomicFile file(page.string(), "calculation sheet", false);
  file.Write("<html>");
  // A folder with a file in it takes the name before the commit: nothing
  // replaces it.
  std::filesystem::create_directory(page);
  Write(page / "kept.txt", "kept");
  const std::string named = "cannot write the calculation sheet: " + page.string() + ": ";
  try {
    file.Commit();
    ADD_FAILURE() << "committed";
  } catch (const FileFailed& e) {
    const std::string message = e.what();
    EXPECT_EQ(named, message.substr(0, named.size()));
    // The reason's wording depends on the system, so only its presence is checked.
    EXPECT_LT(named.size(), message.size());  // the system's reason follows
  }
  EXPECT_EQ(1, Entries(tmp.path()));  // the folder alone: the temporary file is gone
  EXPECT_EQ("kept", Read(page / "kept.txt"));
}

// Both objects are still alive when the count drops to 0, so the removal does not depend on their
// destructors. The report has its temporary file from construction on, although nothing is written
// to it.
TEST(RemoveTemporaryFiles, RemovesTheTemporaryFilesNotCommitted) {
  TempFolder tmp("quelt_files_");
  AtomicFile page((tmp.path() / "page.html").string(), "calculation sheet", false);
  AtomicFile report((tmp.path() / "C1.txt").string(), "report", true);
  page.Write("<html>");
  EXPECT_EQ(2, Entries(tmp.path()));
  RemoveTemporaryFiles();
  EXPECT_EQ(0, Entries(tmp.path()));
}

TEST(RowFile, WritesRowsAndNamesTheFileWhenItCannotBeOpened) {
  TempFolder tmp("quelt_files_");
  const std::filesystem::path path = tmp.path() / "s.csv";
  Write(path, "old rows\n");
  RowFile file(path.string(), "summary");
  EXPECT_EQ("", Read(path));  // truncated at once
  file.Write("a,b\n");
  file.Write("1,2\n");
  // Read before Close, so a row must not wait in a buffer until the file is closed.
  EXPECT_EQ("a,b\n1,2\n", Read(path));  // each row there as it is written
  file.Close();
  // The folder "no" is never created, so opening fails instead of making the missing folder.
  const std::string missing = (tmp.path() / "no" / "s.csv").string();
  try {
    RowFile bad(missing, "summary");
    ADD_FAILURE() << "opened";
  } catch (const FileFailed& e) {
    EXPECT_EQ("cannot write the summary: " + missing + ": No such file or directory",
              std::string(e.what()));
  }
}

TEST(SameFile, TheSameFileOrTheSamePathOnceResolved) {
  TempFolder tmp("quelt_files_");
  // Has to exist, because the system resolves "sub/../s.csv" by going through it.
  std::filesystem::create_directory(tmp.path() / "sub");
  Write(tmp.path() / "s.csv", "id\n");
  Write(tmp.path() / "c.csv", "id\n");
  const std::string dir = tmp.path().string() + "/";
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {dir + "s.csv", dir + "s.csv", true},
      {dir + "s.csv", dir + "sub/../s.csv", true},
      {dir + "s.csv", dir + "./s.csv", true},
      {dir + "s.csv", dir + "c.csv", false},
      {dir + "new.csv", dir + "sub/../new.csv", true},  // neither there yet
      {dir + "new.csv", dir + "other.csv", false},
      {dir + "s.csv", dir + "sub/s.csv", false},  // one there, one not
      {"-", "-", false},                          // standard output is no file
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " " + c.b);
    EXPECT_EQ(c.same, SameFile(c.a, c.b));
  }
}

}  // namespace quelt
