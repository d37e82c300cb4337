#include "text/Numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace quelt {

namespace {

// A sign, digits and at most one point, with at least one digit: the form of
// every number of the bundled catalogue, which from_chars reads to the same
// double as strtod and "%lf", many times faster.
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
// the double is not a normal one or 0 from zeros alone: the library decides
// what a number beyond the normal doubles reads as, and whether it is in range.
bool ReadPlainDecimal(std::string_view text, double& value) {
  const char* first = text[0] == '+' ? text.data() + 1 : text.data();
  const char* end = text.data() + text.size();
  double read = 0;
  std::from_chars_result r = std::from_chars(first, end, read);
  if (r.ec != std::errc() || r.ptr != end) return false;
  if (read == 0 ? text.find_first_of("123456789") != std::string_view::npos
                : !std::isnormal(read)) {
    return false;
  }
  value = read;
  return true;
}

}  // namespace

std::string ShortestNumber(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

NumberRead ReadLeadingNumber(const char* text, NumberSyntax syntax) {
  NumberRead n;
  errno = 0;
  if (syntax == NumberSyntax::Strtod) {
    char* end = nullptr;
    n.value = std::strtod(text, &end);
    n.used = static_cast<std::size_t>(end - text);
  } else {
    int used = 0;
    if (std::sscanf(text, "%lf%n", &n.value, &used) != 1) return NumberRead{};
    n.used = static_cast<std::size_t>(used);
  }
  n.inrange = errno != ERANGE;
  return n;
}

std::optional<NumberRead> ParseNumber(std::string_view text, NumberSyntax syntax) {
  NumberRead n;
  if (IsPlainDecimal(text) && ReadPlainDecimal(text, n.value)) {
    n.used = text.size();
    return n;
  }
  const std::string token(text);
  n = ReadLeadingNumber(token.c_str(), syntax);
  if (n.used == 0 || n.used != token.size()) return std::nullopt;
  return n;
}

}  // namespace quelt
