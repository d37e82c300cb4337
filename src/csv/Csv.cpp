#include "csv/Csv.h"

#include <algorithm>

namespace quelt {

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t'; }

bool Ends(int c) { return c == ',' || c == '\n' || c == EOF; }

}  // namespace

bool CsvReader::Misquoted(std::size_t field) const {
  return !misquoted_.empty() && std::find(misquoted_.begin(), misquoted_.end(),
                                          static_cast<int>(field)) != misquoted_.end();
}

int CsvReader::Get() {
  int c = in_.Next();
  if (c == '\n') ++nextline_;
  return c;
}

void CsvReader::Keep(std::string& field, int c) const {
  if (field.size() < dialect_.longestfield) field.push_back(static_cast<char>(c));
}

// The quoted part of a field after its opening quote; returns the byte after
// the closing quote, or EOF when the quote never closes.
int CsvReader::ReadQuoted(std::string& field) {
  for (;;) {
    int c = Get();
    if (c == EOF) {
      unclosed_ = in_.error() == 0;
      return EOF;
    }
    if (c == '"') {
      c = Get();
      if (c != '"') return c;
    }
    Keep(field, c);
  }
}

// One field from its first byte `c`; returns the byte that ends it. Spaces
// before an opening quote (where the dialect allows them) and the bytes the
// dialect allows after a closing one are no part of the value; any other
// quote, as any text after the closing quote, is out of place.
int CsvReader::ReadField(std::string& field, int c) {
  std::size_t spaces = 0;
  if (dialect_.spacedquotes) {
    for (; IsSpace(c); c = Get(), ++spaces) Keep(field, c);
  }
  if (c == '"') {
    field.erase(0, spaces);
    c = ReadQuoted(field);
    for (; !unclosed_ && !Ends(c); c = Get()) {
      if (!dialect_.afterquote.Has(c)) misplaced_ = true;
      if (misplaced_ && dialect_.keepmisplaced && c != '\r') Keep(field, c);
    }
    return c;
  }
  for (; !Ends(c); c = Get()) {
    if (c == '"') misplaced_ = true;
    if (c != '\r' || !dialect_.dropcr) Keep(field, c);
  }
  return c;
}

bool CsvReader::Next(std::vector<std::string>& fields) {
  if (!started_) {
    started_ = true;
    SkipByteOrderMark(in_);
  }
  for (;;) {
    fields.assign(1, std::string());
    misquoted_.clear();
    count_ = 1;
    recordline_ = nextline_;
    int c = Get();
    if (c == EOF) return false;
    for (;;) {
      misplaced_ = false;
      std::string& field = fields.size() == count_ ? fields.back() : beyond_;
      c = ReadField(field, c);
      if (misplaced_) misquoted_.push_back(static_cast<int>(count_) - 1);
      if (c != ',') break;
      ++count_;
      if (fields.size() < dialect_.mostfields) fields.emplace_back();
      beyond_.clear();
      c = Get();
    }
    if (unclosed_ || in_.error() != 0) return false;
    if (count_ > 1 || !fields[0].empty() || !misquoted_.empty()) return true;
    if (c == EOF) return false;
  }
}

std::string CsvField(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace quelt
