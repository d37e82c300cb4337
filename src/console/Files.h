#pragma once

#include <string>
#include <string_view>

namespace quelt {

/// A file the program writes whole or not at all: the text goes to a new
/// temporary file beside `path` (created afresh, never through a link that
/// is there already), which Commit renames over `path`. A reader of `path`
/// sees the old file or the new one, never a part.
class AtomicFile {
 public:
  /// `what` names the file in the failure ("summary", "report",
  /// "calculation sheet"); `text`: with the platform's line ends. Throws
  /// FileFailed when the temporary file cannot be made.
  AtomicFile(std::string path, const char* what, bool text);
  /// Removes the temporary file unless it was committed.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// Appends `data`; throws FileFailed when it cannot.
  void Write(std::string_view data);
  /// Closes the temporary file and renames it over `path`; throws FileFailed.
  void Commit();

 private:
  [[noreturn]] void Fail(int error);

  std::string path_, temporary_;
  const char* what_;
  int fd_ = -1;
};

/// Makes a write past the process's file size limit fail with its reason
/// ("File too large") instead of ending the program unannounced.
void ReportWritesPastTheSizeLimit();

/// Whether `path` names an existing folder.
bool IsFolder(const std::string& path);

}  // namespace quelt
