#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace quelt {

/// Reads comma-separated records from a file as RFC 4180 writes them: quoted
/// fields may hold commas, doubled quotes and line breaks; lines end in LF or
/// CRLF; a UTF-8 byte-order mark before the first record is skipped. Records
/// are read one at a time, so a long file takes no more memory than a record.
class CsvReader {
 public:
  explicit CsvReader(std::FILE* in) : in_(in) {}

  /// Reads the next record into `fields`. Returns false at the end of the
  /// file; sets `error` (an errno value) and returns false when the file
  /// cannot be read. Blank lines are skipped.
  bool Next(std::vector<std::string>& fields);
  int error() const { return error_; }
  /// The line the last record began on, counted from 1.
  long line() const { return recordline_; }

 private:
  int Get();

  std::FILE* in_;
  bool started_ = false;
  int error_ = 0;
  long nextline_ = 1, recordline_ = 0;
};

}  // namespace quelt
