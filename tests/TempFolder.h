#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace quelt {

/// A new empty folder in the system's temporary folder, under a name that no
/// other test, and no test run started at the same moment, can be using;
/// removed with everything in it at the end of its scope.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix) {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    // Creating the folder is the test of the name: a folder that is there
    // already belongs to someone else, so draw again.
    do {
      path_ = base / (prefix + std::to_string(random()) + "_" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Makes a fresh TempFolder the working directory for the rest of the scope,
/// then goes back, so that the designs find only the catalogue put there.
class TempWorkingDirectory {
 public:
  TempWorkingDirectory() : previous_(std::filesystem::current_path()), folder_("quelt_cwd_") {
    std::filesystem::current_path(folder_.path());
  }
  ~TempWorkingDirectory() { std::filesystem::current_path(previous_); }
  TempWorkingDirectory(const TempWorkingDirectory&) = delete;
  TempWorkingDirectory& operator=(const TempWorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
  TempFolder folder_;  // made after previous_ is read, removed after going back
};

}  // namespace quelt
