/*
 * Checks that ExecutableFolder returns a non-empty, absolute path to the folder holding the test
 * program, named with or without ".exe".
 */
#include "io/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quelt {

TEST(ExecutableFolder, HoldsTheRunningProgram) {
  const std::filesystem::path folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(folder.is_absolute()) << folder;
  EXPECT_TRUE(std::filesystem::exists(folder / "quelt_tests") ||
              std::filesystem::exists(folder / "quelt_tests.exe"))
      << folder;
}

}  // namespace quelt
