#include "catalogue/TextNumbers.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include "console/Console.h"

namespace quelt {

namespace {

// White space as "%lf" skips it.
bool IsBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A sign, digits and at most one point, with at least one digit: the form of
// every number of the bundled catalogue, which from_chars reads to the same
// double as "%lf", many times faster.
bool IsPlainDecimal(std::string_view text) {
  std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// A plain decimal through from_chars, which takes no plus sign. False where
// it is out of range for a double: "%lf" decides what such a number is.
bool ReadPlainDecimal(std::string_view text, double& value) {
  const char* first = text[0] == '+' ? text.data() + 1 : text.data();
  const char* end = text.data() + text.size();
  double read = 0;
  std::from_chars_result r = std::from_chars(first, end, read);
  if (r.ec != std::errc() || r.ptr != end) return false;
  value = read;
  return true;
}

// The numbers of one token as "%lf" reads them in turn: "3-5" is 3 and -5,
// "12abc" is 12 and then a word, and so is a NUL byte. Returns false at a
// word; stops when `values` is full.
bool ScanToken(const std::string& token, std::vector<double>& values, std::size_t most) {
  double value = 0;
  if (IsPlainDecimal(token) && ReadPlainDecimal(token, value)) {
    values.push_back(value);
    return true;
  }
  std::size_t pos = 0;
  while (pos < token.size() && values.size() < most) {
    int used = 0;
    if (std::sscanf(token.c_str() + pos, "%lf%n", &value, &used) != 1) return false;
    values.push_back(value);
    pos += static_cast<std::size_t>(used);
  }
  return true;
}

}  // namespace

NumbersEnd ReadNumbers(ByteSource& in, std::vector<double>& values, std::size_t most) {
  std::string token;
  while (values.size() < most) {
    int c = in.Next();
    while (IsBlank(c)) c = in.Next();
    token.clear();
    for (; c != EOF && !IsBlank(c); c = in.Next()) {
      if (token.size() == kLongestToken) return NumbersEnd::Word;
      token += static_cast<char>(c);
    }
    // A token cut short by a failed read is no number of the file.
    if (c == EOF && in.error() != 0) return NumbersEnd::Failed;
    if (token.empty()) return NumbersEnd::End;
    if (!ScanToken(token, values, most)) return NumbersEnd::Word;
  }
  return NumbersEnd::Full;
}

bool ParseNumber(std::string_view text, double& value) {
  if (text.empty() || text.size() > kLongestToken || IsBlank(text[0])) return false;
  if (IsPlainDecimal(text) && ReadPlainDecimal(text, value)) return true;
  const std::string token(text);
  double read = 0;
  int used = 0;
  if (std::sscanf(token.c_str(), "%lf%n", &read, &used) != 1) return false;
  if (static_cast<std::size_t>(used) != token.size()) return false;
  value = read;
  return true;
}

}  // namespace quelt
