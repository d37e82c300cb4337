#include "csv/Csv.h"

#include "io/ByteSource.h"

namespace quelt {

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t'; }

bool Ends(int c) { return c == ',' || c == '\n' || c == EOF; }

}  // namespace

int CsvReader::Get() {
  int c = in_.Next();
  if (c == '\n') ++nextline_;
  return c;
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
    field.push_back(static_cast<char>(c));
  }
}

// One field from its first byte `c`; returns the byte that ends it. Spaces
// before an opening quote and after a closing one are no part of the value;
// any other quote, as any text after the closing quote, is out of place.
int CsvReader::ReadField(std::string& field, int c) {
  std::string spaces;
  for (; IsSpace(c); c = Get()) spaces.push_back(static_cast<char>(c));
  if (c == '"') {
    c = ReadQuoted(field);
    for (; !unclosed_ && !Ends(c); c = Get()) {
      if (!IsSpace(c) && c != '\r') misplaced_ = true;
      if (misplaced_ && c != '\r') field.push_back(static_cast<char>(c));
    }
    return c;
  }
  field = spaces;
  for (; !Ends(c); c = Get()) {
    if (c == '"') misplaced_ = true;
    if (c != '\r') field.push_back(static_cast<char>(c));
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
    misquoted_ = -1;
    recordline_ = nextline_;
    int c = Get();
    if (c == EOF) return false;
    for (;;) {
      misplaced_ = false;
      c = ReadField(fields.back(), c);
      if (misplaced_ && misquoted_ < 0) misquoted_ = static_cast<int>(fields.size()) - 1;
      if (c != ',') break;
      fields.emplace_back();
      c = Get();
    }
    if (unclosed_ || in_.error() != 0) return false;
    if (fields.size() > 1 || !fields[0].empty() || misquoted_ >= 0) return true;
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
