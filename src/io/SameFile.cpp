/*
 * Decides whether two paths lead to one file: files that exist are compared by identity, so links
 * count as the same file, and absent ones by their resolved paths.
 */
#include <filesystem>
#include <system_error>

#include "io/Files.h"

namespace quelt {

namespace {

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ignored);
  return resolved.empty() ? absolute.lexically_normal() : resolved;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty() || a == "-" || b == "-") return false;
  bool there = Exists(a);
  // A file that is there is never one that is not.
  if (there != Exists(b)) return false;
  // Neither file exists, so only the names can be compared: "a.html" and "./a.html" resolve to one
  // path.
  if (!there) return Resolved(a) == Resolved(b);
  std::error_code ignored;
  return std::filesystem::equivalent(a, b, ignored);
}

}  // namespace quelt
