#include "text/Numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#if QUELT_FLOAT_CHARCONV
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
#else
  // Without from_chars strtod or the portable "%lf" reads it, to the same double.
  (void)text;
  (void)value;
  return false;
#endif
}

// The shortest digits in fixed notation, as printf's "%f" would write them
// with just as many decimals as they need. A whole number is written with
// all its digits, as to_chars writes it: 2^64 is 18446744073709551616, not
// the 18446744073709552000 of its shortest digits.
std::string FixedForm(double value, const std::string& digits, int exponent) {
  int count = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(-exponent - 1, '0') + digits;
  if (exponent >= count - 1) {
    char text[512];
    std::snprintf(text, sizeof text, "%.0f", std::fabs(value));
    return text;
  }
  return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

// The same digits as printf's "%e" writes them: at least two exponent digits.
std::string ExponentForm(const std::string& digits, int exponent) {
  char text[16];
  std::snprintf(text, sizeof text, "e%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  if (digits.size() == 1) return digits + text;
  return digits.substr(0, 1) + "." + digits.substr(1) + text;
}

// A positive decimal number: its significant digits and the power of ten of
// the first.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The number of "%e" text.
Decimal DecimalOf(const char* text) {
  Decimal d;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// The decimal one unit of its last digit above `d`.
Decimal NextUp(Decimal d) {
  std::size_t i = d.digits.size();
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i == 0) {
    d.digits.insert(0, "1");
    d.digits.pop_back();
    ++d.exponent;
  } else {
    ++d.digits[i - 1];
  }
  return d;
}

double ReadBack(const Decimal& d) {
  std::string text = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" +
                     std::to_string(d.exponent);
  return std::strtod(text.c_str(), nullptr);
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'f'); }

// Takes `word` at `p`, in either case, into `taken`; false where it differs.
bool TakeWord(const char*& p, const char* word, std::string& taken) {
  for (; *word != '\0'; ++word, ++p) {
    if (Lower(*p) != *word) return false;
    taken += *p;
  }
  return true;
}

// The bytes of a number that "%lf" takes, greedily, one byte at a time and
// none given back but the byte that ends it: so an exponent with no digits
// after it, "1e" or "1e+", is taken whole. False where it takes no number.
bool TakeScanfNumber(const char*& p, std::string& taken) {
  if (*p == '+' || *p == '-') taken += *p++;
  if (Lower(*p) == 'n') return TakeWord(p, "nan", taken);
  if (Lower(*p) == 'i') {
    if (!TakeWord(p, "inf", taken)) return false;
    return Lower(*p) != 'i' || TakeWord(p, "inity", taken);
  }
  bool hex = false, digit = false, point = false, exponent = false;
  if (*p == '0') {
    taken += *p++;
    if (Lower(*p) == 'x') {
      taken += *p++;
      hex = true;
    } else {
      digit = true;
    }
  }
  const char mark = hex ? 'p' : 'e';
  for (;; ++p) {
    const char c = *p;
    if (IsDigit(c) || (hex && !exponent && IsHexDigit(c))) {
      digit = true;
    } else if (exponent && Lower(taken.back()) == mark && (c == '+' || c == '-')) {
      // the exponent's sign, only right after its mark
    } else if (digit && !exponent && Lower(c) == mark) {
      exponent = point = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    taken += c;
  }
  // "0x" alone, with or without a sign, is no number.
  std::size_t sign = taken[0] == '+' || taken[0] == '-' ? 1 : 0;
  return !taken.empty() && !(hex && taken.size() == sign + 2);
}

}  // namespace

namespace detail {

std::string PortableShortest(double value, bool fixed) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const double magnitude = std::fabs(value);
  Decimal shortest;
  for (int decimals = 0; decimals <= 16; ++decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", decimals, magnitude);
    shortest = DecimalOf(text);
    double back = std::strtod(text, nullptr);
    if (back == magnitude) break;
    // Just above a power of two the doubles below lie closer than those
    // above, so the digits one unit up may read back where the nearest do not.
    if (back < magnitude) {
      Decimal up = NextUp(shortest);
      if (ReadBack(up) == magnitude) {
        shortest = up;
        break;
      }
    }
  }
  while (shortest.digits.size() > 1 && shortest.digits.back() == '0') shortest.digits.pop_back();
  const std::string sign = std::signbit(value) ? "-" : "";
  std::string plain = sign + FixedForm(magnitude, shortest.digits, shortest.exponent);
  if (fixed) return plain;
  // The shorter form; fixed where they are as long.
  std::string scientific = sign + ExponentForm(shortest.digits, shortest.exponent);
  return scientific.size() < plain.size() ? scientific : plain;
}

NumberRead PortableScanf(const char* text) {
  const char* p = text;
  while (IsSpace(*p)) ++p;
  std::string taken;
  if (!TakeScanfNumber(p, taken)) return NumberRead{};
  NumberRead n;
  errno = 0;
  char* end = nullptr;
  n.value = std::strtod(taken.c_str(), &end);
  if (end == taken.c_str()) return NumberRead{};
  n.inrange = errno != ERANGE;
  n.used = static_cast<std::size_t>(p - text);
  return n;
}

}  // namespace detail

std::string ShortestNumber(double value) {
#if QUELT_FLOAT_CHARCONV
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
#else
  return detail::PortableShortest(value, false);
#endif
}

std::string ShortestFixed(double value) {
#if QUELT_FLOAT_CHARCONV
  char text[512];  // the 309 digits of the largest double and more
  return std::string(text,
                     std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
#else
  return detail::PortableShortest(value, true);
#endif
}

NumberRead ReadLeadingNumber(const char* text, NumberSyntax syntax) {
  NumberRead n;
  errno = 0;
  if (syntax == NumberSyntax::Strtod) {
    char* end = nullptr;
    n.value = std::strtod(text, &end);
    n.used = static_cast<std::size_t>(end - text);
  } else if (!QUELT_FLOAT_CHARCONV) {
    return detail::PortableScanf(text);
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
