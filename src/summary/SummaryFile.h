#pragma once

#include <string>

#include "io/Files.h"

namespace quelt {

/// The summary's destination: a file created or truncated at once with the
/// header line, or standard output ("-"). Every row is handed over whole as
/// it comes, so a session that ends early keeps the rows of the designs it
/// completed, and a failed write leaves no part of a row.
class SummaryFile {
 public:
  /// Standard output.
  /// With `loads` the header has the columns of beams given by their loads.
  explicit SummaryFile(bool loads = false);
  /// Creates or truncates `path`; throws FileFailed when it cannot.
  explicit SummaryFile(const std::string& path, bool loads = false);

  /// Writes `text` whole; throws FileFailed, naming the file, when it cannot.
  void Write(const std::string& text) { file_.Write(text); }
  /// Closes the file; throws FileFailed when what was written is lost.
  void Close() { file_.Close(); }

 private:
  RowFile file_;
};

}  // namespace quelt
