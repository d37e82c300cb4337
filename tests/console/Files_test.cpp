#include "console/Files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempFolder.h"

namespace quelt {

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(RenameOver, ReplacesAnExistingFileAndLeavesItWhenItFails) {
  TempFolder folder("quelt_files_");
  const std::filesystem::path from = folder.path() / "new", to = folder.path() / "old";
  std::ofstream(from) << "new";
  std::ofstream(to) << "old";
  EXPECT_EQ(std::nullopt, RenameOver(from.string(), to.string()));
  EXPECT_EQ("new", Read(to));
  EXPECT_FALSE(std::filesystem::exists(from));
  // `from` is gone now: a reason in the system's words, and `to` as it was.
  EXPECT_NE("", RenameOver(from.string(), to.string()).value_or(""));
  EXPECT_EQ("new", Read(to));
}

TEST(CreateNewFile, MakesOnlyAFileThatIsNotThere) {
  TempFolder folder("quelt_files_");
  const std::filesystem::path path = folder.path() / "page";
  std::FILE* file = CreateNewFile(path.string());
  ASSERT_NE(nullptr, file);
  std::fclose(file);
  errno = 0;
  EXPECT_EQ(nullptr, CreateNewFile(path.string()));
  EXPECT_EQ(EEXIST, errno);
  // A symbolic link, even one to nowhere, is something at the path (where
  // the system lets the test make one).
  std::error_code refused;
  std::filesystem::create_symlink(folder.path() / "nowhere", folder.path() / "link", refused);
  if (!refused) {
    errno = 0;
    EXPECT_EQ(nullptr, CreateNewFile((folder.path() / "link").string()));
    EXPECT_EQ(EEXIST, errno);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "nowhere"));
  }
}

}  // namespace quelt
