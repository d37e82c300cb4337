#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "io/ByteSource.h"

namespace quelt {

/// Reads comma-separated records from a file as RFC 4180 writes them: quoted
/// fields may hold commas, doubled quotes and line breaks; lines end in LF or
/// CRLF; a UTF-8 byte-order mark before the first record is skipped. Records
/// are read one at a time, so a long file takes no more memory than a record.
class CsvReader {
 public:
  explicit CsvReader(std::FILE* in, ReadFn read = ReadFile) : in_(in, std::move(read)) {}

  /// Reads the next record into `fields`. Returns false at the end of the
  /// file; sets `error` (an errno value) and returns false when the file
  /// cannot be read, and sets `unclosed` and returns false when a quote
  /// never closes (the record it opened is not given). Blank lines are
  /// skipped.
  bool Next(std::vector<std::string>& fields);
  int error() const { return in_.error(); }
  bool unclosed() const { return unclosed_; }
  /// The first field of the last record whose quotes are out of place (a
  /// quote inside a field that is not quoted, or text after a closing
  /// quote), or -1. The field then holds its bytes as they stand.
  int misquoted() const { return misquoted_; }
  /// The line the last record began on, counted from 1.
  long line() const { return recordline_; }

 private:
  int Get();
  int ReadQuoted(std::string& field);
  int ReadField(std::string& field, int c);

  ByteSource in_;
  bool started_ = false, unclosed_ = false;
  bool misplaced_ = false;  // the field being read
  int misquoted_ = -1;
  long nextline_ = 1, recordline_ = 0;
};

/// `field` as a CSV field: quoted, with its quotes doubled, where it holds a
/// comma, a quote or a line break.
std::string CsvField(const std::string& field);

}  // namespace quelt
