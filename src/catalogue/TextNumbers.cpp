#include "catalogue/TextNumbers.h"

#include <optional>
#include <string>

#include "console/Console.h"
#include "text/Numbers.h"

namespace quelt {

namespace {

// White space as "%lf" skips it.
bool IsBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The numbers of one token as "%lf" reads them in turn: "3-5" is 3 and -5,
// "12abc" is 12 and then a word, and so is a NUL byte. Returns false at a
// word; stops when `values` is full.
bool ScanToken(const std::string& token, std::vector<double>& values, std::size_t most) {
  if (std::optional<NumberRead> n = ParseNumber(token, NumberSyntax::Scanf)) {
    values.push_back(n->value);
    return true;
  }
  std::size_t pos = 0;
  while (pos < token.size() && values.size() < most) {
    NumberRead n = ReadLeadingNumber(token.c_str() + pos, NumberSyntax::Scanf);
    if (n.used == 0) return false;
    values.push_back(n.value);
    pos += n.used;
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

bool ParseCatalogueNumber(std::string_view text, double& value) {
  if (text.empty() || text.size() > kLongestToken || IsBlank(text[0])) return false;
  std::optional<NumberRead> n = ParseNumber(text, NumberSyntax::Scanf);
  if (n) value = n->value;
  return n.has_value();
}

}  // namespace quelt
