/*
 * Checks that a page is written beside its final place and takes that place only on Commit. Text
 * goes to out(), then Commit returns nullopt on success or the system's reason on failure. An
 * object destroyed without a successful Commit must leave the old page and no temporary file. The
 * helpers read and write whole files and list the folder, so that leftovers show up as extra
 * names.
 */
#include "sheet/SheetFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempFolder.h"

namespace quelt {

namespace {

std::string Read(const std::filesystem::path& path) {
  // Binary mode keeps "\r\n" as it is on platforms that translate line ends, so the comparisons
  // see the real bytes.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no specified order, so the names are sorted before they
  // are compared with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(SheetFile, ReplacesThePageOnlyWhenItIsComplete) {
  TempFolder folder("quelt_sheet_");
  const std::filesystem::path page = folder.path() / "sheet.html";
  Write(page, "old page");
  {
    SheetFile file(page.string());
    file.out() << "new\r\npage";
    EXPECT_EQ("old page", Read(page));  // a reader still finds the whole old page
    EXPECT_EQ(std::nullopt, file.Commit());
  }
  EXPECT_EQ("new\r\npage", Read(page));  // bytes as written: no line end is changed
  EXPECT_EQ(std::vector<std::string>{"sheet.html"}, Names(folder.path()));
}

TEST(SheetFile, WritesAPageLongerThanItsBuffer) {
  TempFolder folder("quelt_sheet_");
  const std::filesystem::path page = folder.path() / "sheet.html";
  std::string text;
  // The numbers 0 to 99999 take 488890 digits and 100000 line ends, 588890 bytes in all. The page
  // is read back while the SheetFile still exists, so Commit must have flushed everything.
  for (int i = 0; i < 100000; ++i) text += std::to_string(i) + "\n";
  SheetFile file(page.string());
  file.out() << text;
  EXPECT_EQ(std::nullopt, file.Commit());
  EXPECT_EQ(text, Read(page));
}

TEST(SheetFile, LeavesTheOldPageWhenNoPageIsCompleted) {
  TempFolder folder("quelt_sheet_");
  const std::filesystem::path page = folder.path() / "sheet.html";
  Write(page, "old page");
  {
    SheetFile file(page.string());
    // Commit is not called, so the end of this scope has to discard the temporary file.
    file.out() << "half a page";
  }
  EXPECT_EQ("old page", Read(page));
  EXPECT_EQ(std::vector<std::string>{"sheet.html"}, Names(folder.path()));
}

TEST(SheetFile, PassesOverAFileThatHasTheTemporaryName) {
  TempFolder folder("quelt_sheet_");
  const std::filesystem::path page = folder.path() / "sheet.html";
  Write(folder.path() / "sheet.html.tmp", "someone's file");
  SheetFile file(page.string());
  file.out() << "page";
  EXPECT_EQ(std::nullopt, file.Commit());
  EXPECT_EQ("page", Read(page));
  EXPECT_EQ("someone's file", Read(folder.path() / "sheet.html.tmp"));
  EXPECT_EQ((std::vector<std::string>{"sheet.html", "sheet.html.tmp"}), Names(folder.path()));
}

TEST(SheetFile, ReturnsTheSystemsReasonAndWritesNothing) {
  TempFolder folder("quelt_sheet_");
  // No such folder: the temporary file cannot be made.
  SheetFile missing((folder.path() / "no" / "sheet.html").string());
  missing.out() << "page";
  // The constructor reports nothing; the failure to open surfaces only here. The empty fallback
  // makes an unexpected success fail the comparison.
  EXPECT_EQ("No such file or directory", missing.Commit().value_or(""));
  // A folder where the page should go: the rename fails, the folder stays.
  const std::filesystem::path taken = folder.path() / "taken";
  std::filesystem::create_directory(taken);
  SheetFile file(taken.string());
  file.out() << "page";
  EXPECT_NE(std::nullopt, file.Commit());
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  // The SheetFile is still alive, so the failed Commit cannot leave its clean-up to the
  // destructor.
  EXPECT_EQ(std::vector<std::string>{"taken"}, Names(folder.path()));
  EXPECT_NE(std::nullopt, file.Commit());  // once failed, never written
}

}  // namespace quelt
