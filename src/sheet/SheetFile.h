#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace quelt {

/// A page written to a new temporary file beside `path`, which becomes
/// `path` only when the page is complete, so `path` is always a whole page.
class SheetFile {
 public:
  explicit SheetFile(std::string path);
  /// Removes the temporary file unless it became `path`.
  ~SheetFile();
  SheetFile(const SheetFile&) = delete;
  SheetFile& operator=(const SheetFile&) = delete;

  std::ostream& out() { return out_; }
  /// Completes the temporary file and renames it over `path`. Returns the
  /// system's reason when the page could not be written; `path` is then left
  /// as it was and the temporary file removed.
  std::optional<std::string> Commit();

 private:
  // Collects the page in blocks and writes them to the file; keeps the
  // reason of the first failure, after which it takes no more bytes.
  class Buffer : public std::streambuf {
   public:
    Buffer();
    std::FILE* file = nullptr;
    std::optional<std::string> failure;
    bool Drain();

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    std::vector<char> block_;
  };

  void Discard();

  std::string path_, temp_;
  Buffer buffer_;
  std::ostream out_;
};

}  // namespace quelt
