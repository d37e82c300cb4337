#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "io/Failed.h"

namespace quelt {

/// A file the program writes whole or not at all. A regular file (or a
/// name not taken yet) gets the text in a new temporary file beside it
/// (created afresh, never through a link that is there already), which
/// Commit renames over it: a reader sees the old file or the new one, never
/// a part. A link is followed, and the file it points to is the one
/// replaced. A device, a FIFO or a socket that is there already, and "-"
/// (standard output), are written directly, in order.
class AtomicFile {
 public:
  /// `what` names the file in the failure ("summary", "report",
  /// "calculation sheet"); `text`: with the platform's line ends. Throws
  /// FileFailed when the file cannot be written: an empty name, a folder,
  /// or a temporary file that cannot be made.
  AtomicFile(std::string path, const char* what, bool text);
  /// Removes the temporary file unless it was committed.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// Appends `data`; throws FileFailed when it cannot.
  void Write(std::string_view data);
  /// Closes the temporary file and renames it over the file; throws
  /// FileFailed. A file written directly is only closed.
  void Commit();
  /// Whether the text goes straight to the file, as it is written.
  bool direct() const { return direct_; }

 private:
  [[noreturn]] void Fail(int error);

  std::string path_;      // as the user named it
  std::string replaced_;  // the file that Commit replaces: `path_`, or where its link points
  std::string temporary_;
  const char* what_;
  int fd_ = -1;
  bool direct_ = false;
  int slot_ = -1;  // the temporary file's place among those removed on a signal
};

/// A temporary file beside a file the program writes, filled first and read
/// back once, in order, into that file: the parts of a page that follow a
/// table written only at the end. Created afresh (never through a link),
/// removed once read back or when destroyed, and on a signal.
class ScratchFile {
 public:
  /// `beside`: the path of the file it is read back into, as written
  /// (through its link); a file written in place (a device, a FIFO, "-")
  /// has its scratch file in the system's folder for temporary files.
  /// Throws FileFailed naming `what` and `beside`.
  ScratchFile(const std::string& beside, const char* what);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  /// Appends `data`; throws FileFailed when it cannot.
  void Write(std::string_view data);
  /// Hands what was written to `take` piece by piece, in order, then removes
  /// the file; throws FileFailed when it cannot be read back.
  void ReadBack(const std::function<void(std::string_view)>& take);

 private:
  [[noreturn]] void Fail(int error);

  std::string beside_, temporary_;
  const char* what_;
  int fd_ = -1;
  int slot_ = -1;
};

/// A file written row by row as the program goes (the summary): created or
/// truncated at once, in place (through a link, into a device or a FIFO),
/// or standard output for "-".
class RowFile {
 public:
  /// Throws FileFailed, naming `path`, when it cannot be opened.
  RowFile(std::string path, const char* what);
  ~RowFile();
  RowFile(const RowFile&) = delete;
  RowFile& operator=(const RowFile&) = delete;

  /// Writes `row` whole, in one call where the system takes it so. When it
  /// cannot, a regular file is cut back to the end of the last whole row,
  /// and FileFailed is thrown.
  void Write(std::string_view row);
  /// Closes the file; throws FileFailed when what was written is lost.
  void Close();

 private:
  [[noreturn]] void Fail(int error);

  std::string path_;
  const char* what_;
  int fd_ = -1;
  bool owned_ = true;     // false: standard output, which stays open
  bool regular_ = true;   // a regular file, which can be cut back
  long long length_ = 0;  // the end of the last whole row
};

/// Whether `a` and `b` name the same file: the same file when both are
/// there, else the same path once links and "." and ".." are resolved.
/// "-" and an empty name are no file.
bool SameFile(const std::string& a, const std::string& b);

/// Removes the temporary files of every AtomicFile not committed yet.
/// Async-signal-safe: a handler of a signal that ends the program calls it.
void RemoveTemporaryFiles();

/// From here on SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE (those the
/// platform has, and not ignored when the program started) remove the
/// temporary files, then end the program by the same signal.
void RemoveTemporaryFilesOnSignals();

/// Makes a write past the process's file size limit fail with its reason
/// ("File too large") instead of ending the program unannounced.
void ReportWritesPastTheSizeLimit();

/// Whether `path` names an existing folder.
bool IsFolder(const std::string& path);

}  // namespace quelt
