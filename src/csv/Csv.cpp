/*
 * Splits a byte stream into comma-separated records, one per successful Next call, drawing bytes
 * through Get so that line counts and read errors are kept in one place.
 */
#include "csv/Csv.h"

#include <cerrno>

namespace quelt {

int CsvReader::Get() {
  int c = std::fgetc(in_);
  if (c == EOF && std::ferror(in_)) error_ = errno != 0 ? errno : EIO;
  if (c == '\n') ++nextline_;
  return c;
}

bool CsvReader::Next(std::vector<std::string>& fields) {
  for (;;) {
    fields.assign(1, std::string());
    recordline_ = nextline_;
    bool quoted = false, any = false;
    int c;
    while ((c = Get()) != EOF) {
      any = true;
      if (quoted) {
        if (c != '"') {
          fields.back().push_back(static_cast<char>(c));
          continue;
        }
        // One byte of lookahead tells a doubled quote from a closing one: "a""b" gives a"b.
        int next = Get();
        if (next == '"') {
          fields.back().push_back('"');
          continue;
        }
        quoted = false;
        if (next == EOF) break;
        c = next;
      } else if (c == '"') {
        quoted = true;
        continue;
      }
      if (c == ',') {
        fields.emplace_back();
      } else if (c == '\n') {
        break;
      } else if (c != '\r') {
        fields.back().push_back(static_cast<char>(c));
      }
    }
    // A record cut short by a read error is not reported, though fields still holds its part.
    if (error_ != 0) return false;
    if (!any) return false;
    bool blank = fields.size() == 1 && fields[0].empty();
    if (!started_) {
      started_ = true;
      // A byte-order mark, as some editors write it, is no part of the text.
      if (fields[0].compare(0, 3, "\xEF\xBB\xBF") == 0) fields[0].erase(0, 3);
      // A first line holding only the mark is blank once it is erased, so it is skipped too.
      blank = fields.size() == 1 && fields[0].empty();
    }
    if (!blank) return true;
    if (c == EOF) return false;
  }
}

}  // namespace quelt
