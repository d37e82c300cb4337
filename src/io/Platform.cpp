/*
 * Finds the installed data folder from the link /proc/self/exe.
 */
#include "io/Platform.h"

#include <system_error>

namespace quelt {

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path();
}

std::filesystem::path InstalledDataFolder() {
  std::filesystem::path folder = ExecutableFolder();
  // Otherwise the result would be ../share/quelt, resolved against the working directory.
  if (folder.empty()) return {};
  return folder / ".." / "share" / "quelt";
}

}  // namespace quelt
