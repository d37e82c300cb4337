#pragma once

#include <cstdio>
#include <string>

namespace quelt {

/// The summary's destination: a file created or truncated at once with the
/// header line, or standard output. Every row is handed over as it comes, so
/// a session that ends early keeps the rows of the designs it completed.
class SummaryFile {
 public:
  /// Standard output.
  SummaryFile();
  /// Creates or truncates `path`; throws FileFailed when it cannot.
  explicit SummaryFile(const std::string& path);
  ~SummaryFile();
  SummaryFile(const SummaryFile&) = delete;
  SummaryFile& operator=(const SummaryFile&) = delete;

  /// Writes `text` and flushes it; throws FileFailed when it cannot.
  void Write(const std::string& text);
  /// Closes the file; throws FileFailed when what was written is lost.
  void Close();

 private:
  std::FILE* out_;
  bool owned_;
};

}  // namespace quelt
