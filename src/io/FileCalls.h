#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quelt {

// The system calls that AtomicFile and RowFile are written with, one
// version for each platform (FilesPosix.cpp, FilesWindows.cpp); the files'
// own logic, the same on every platform, is in Files.cpp. A call that
// returns -1 leaves the system's reason in errno.

constexpr int kStandardOutput = 1;

/// How a file of that name is written: replaced whole (a regular file, or a
/// name not taken yet), refused (a folder), or written in place (a device,
/// a FIFO or a socket that is there already).
enum class Target { kWhole, kFolder, kInPlace };
Target TargetOf(const std::string& path);

/// Makes standard output write bytes as they are, with no CR put before a
/// line end where the platform's text has one.
void StandardOutputInBytes();
/// A file written in place, opened to be written in order; -1 when it
/// cannot be.
int OpenInPlace(const std::string& path);
/// The file a chain of links ends at; `path` itself when it is no link.
std::string LinkTarget(std::string path);
/// The number that tells this process's temporary files from another's.
unsigned long ProcessId();
/// A new file at `path`, never opened through a name that is taken (a
/// link included: errno is then EEXIST); -1 when it cannot be made.
int CreateNew(const std::string& path, bool text);

/// Writes the first part of `data` the system takes in one call: how many
/// bytes it took, or -1.
long long WriteSome(int fd, std::string_view data);
/// 0, or -1 when what was written is lost.
int CloseFile(int fd);
void RemoveFile(const std::string& path);
/// Renames `from` over `to`: empty when done, else the reason it cannot be.
std::string RenameOver(const std::string& from, const std::string& to);

/// Removes a temporary file that `fd` may still be open on (-1: none).
/// Async-signal-safe.
void RemoveTemporary(const char* path, int fd);
/// Removes the temporary files, then ends the program by `sig` again: the
/// handler, in Files.cpp, that each platform sets for the signals that end
/// the program.
extern "C" void OnEndSignal(int sig);

/// The summary's file opened for rows: created or truncated, in place; -1
/// when it cannot be.
int OpenRows(const std::string& path);
/// Where the rows written to `fd` start, in a regular file.
struct RowsStart {
  bool regular;  // a regular file, which can be cut back
  long long length;
};
RowsStart StartOfRows(int fd);
/// Where the last whole row ends, now that `written` bytes follow `length`.
long long EndOfRows(int fd, long long length, std::size_t written);
/// Cuts a regular file back to `length` and writes on from there; does
/// nothing where it cannot.
void CutBack(int fd, long long length);

}  // namespace quelt
