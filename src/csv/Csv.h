#pragma once

#include <cstddef>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/ByteSource.h"
#include "text/Trim.h"

namespace quelt {

/// Where the readers of CSV files part ways on the bytes around quotes.
struct CsvDialect {
  /// Spaces and tabs before an opening quote are no part of the field, and
  /// the field is quoted; otherwise a quote opens a field only as its first
  /// byte, and the spaces are text.
  bool spacedquotes = true;
  /// A CR outside quotes is dropped, as the end of a CRLF line; otherwise it
  /// stays in the field, for the reader to take as white space.
  bool dropcr = true;
  /// The bytes that may follow a closing quote in its field; any other is
  /// out of place, and with `keepmisplaced` it and the rest of the field are
  /// kept after the quoted part.
  ByteSet afterquote = ByteSet(" \t\r");
  bool keepmisplaced = true;
  /// The bytes kept of each field and the fields kept of each record; the
  /// rest is read and counted, not kept.
  std::size_t longestfield = std::numeric_limits<std::size_t>::max();
  std::size_t mostfields = std::numeric_limits<std::size_t>::max();
};

/// The schedule's dialect: spaces around quotes allowed, CRs dropped.
constexpr CsvDialect kScheduleCsv{};

/// Reads comma-separated records from a file as RFC 4180 writes them: quoted
/// fields may hold commas, doubled quotes and line breaks; lines end in LF or
/// CRLF. Records are read one at a time, so a long file takes no more memory
/// than a record. Each fault is told with its record's line and its field;
/// what a fault costs is the caller's to decide.
class CsvReader {
 public:
  /// Reads `in`, skipping a UTF-8 byte-order mark before the first record.
  explicit CsvReader(std::FILE* in, ReadFn read = ReadFile, CsvDialect dialect = kScheduleCsv)
      : owned_(std::in_place, in, std::move(read)), in_(*owned_), dialect_(dialect) {}
  /// Reads `in` from where it stands.
  CsvReader(ByteSource& in, CsvDialect dialect) : in_(in), dialect_(dialect), started_(true) {}

  /// Reads the next record into `fields`. Returns false at the end of the
  /// file; sets `error` (an errno value) and returns false when the file
  /// cannot be read, and sets `unclosed` and returns false when a quote
  /// never closes (`fields` then holds the record up to the field it opens).
  /// Records of one empty field (blank lines) are skipped.
  bool Next(std::vector<std::string>& fields);
  int error() const { return in_.error(); }
  bool unclosed() const { return unclosed_; }
  /// The first field of the last record whose quotes are out of place (a
  /// quote inside a field that is not quoted, or text after a closing
  /// quote), or -1. The field then holds its bytes as they stand.
  int misquoted() const { return misquoted_.empty() ? -1 : misquoted_.front(); }
  /// True when field `field` of the last record has its quotes out of place.
  bool Misquoted(std::size_t field) const;
  /// The fields of the last record, those past `mostfields` included.
  std::size_t count() const { return count_; }
  /// The line the last record began on, counted from 1.
  long line() const { return recordline_; }

 private:
  int Get();
  void Keep(std::string& field, int c) const;
  int ReadQuoted(std::string& field);
  int ReadField(std::string& field, int c);

  std::optional<ByteSource> owned_;
  ByteSource& in_;
  CsvDialect dialect_;
  bool started_ = false, unclosed_ = false;
  bool misplaced_ = false;      // the field being read
  std::vector<int> misquoted_;  // of the last record
  std::string beyond_;          // a field past `mostfields`
  std::size_t count_ = 0;
  long nextline_ = 1, recordline_ = 0;
};

/// `field` as a CSV field: quoted, with its quotes doubled, where it holds a
/// comma, a quote or a line break.
std::string CsvField(const std::string& field);

}  // namespace quelt
