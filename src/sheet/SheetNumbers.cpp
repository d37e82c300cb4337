#include "sheet/SheetNumbers.h"

#include <cmath>
#include <string_view>

#include "console/Format.h"
#include "text/Numbers.h"

namespace quelt {

namespace {

// The report's "%lf" text of `value`.
std::string ReportText(double value) {
  char text[kLongestFixed];
  return std::string(text, FormatFixed(text, value));
}

// The shortest fixed text that reads back as `value`: the digits the report
// cuts off below 0.001, where six decimals hold fewer than 4 figures.
std::string ShortestText(double value) { return ShortestFixed(value); }

// Adds one to the last digit of `digits`, carrying to the left; a carry out
// of the first digit prepends a 1.
void CarryInto(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] < '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// `text` ("-12.345678", a point always present) cut after `decimals`
// decimals, rounded half away from zero on the digit that follows.
std::string Rounded(const std::string& text, std::size_t decimals) {
  bool negative = text[0] == '-';
  std::string digits = text.substr(negative ? 1 : 0);
  std::size_t point = digits.find('.');
  if (point == std::string::npos) {
    digits += '.';
    point = digits.size() - 1;
  }
  digits.append(decimals + 1, '0');
  bool up = digits[point + decimals + 1] >= '5';
  digits.resize(decimals == 0 ? point : point + decimals + 1);
  if (up) CarryInto(digits);
  bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return (negative && !zero ? "-" : "") + digits;
}

// The decimals that give 4 significant figures to a text of a value of at
// least 0.001 in size, or none where the whole part has 4 digits or more.
std::size_t FourFigures(const std::string& text) {
  std::size_t start = text[0] == '-' ? 1 : 0;
  std::size_t point = text.find('.');
  std::size_t whole = point - start;
  if (whole > 1 || text[start] != '0') return whole >= 4 ? 0 : 4 - whole;
  std::size_t first = text.find_first_not_of('0', point + 1);
  return first - point + 3;
}

std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string Quantity(double value) {
  if (!std::isfinite(value)) return kNoValue;
  if (value == 0) return "0";
  // Below 0.001 the report's six decimals hold fewer than 4 figures: the
  // figures come from the value itself.
  std::string text = std::fabs(value) < 0.001 ? ShortestText(value) : ReportText(value);
  return WithoutTrailingZeros(Rounded(text, FourFigures(text)));
}

std::string Ratio(double value) {
  if (!std::isfinite(value)) return kNoValue;
  return Rounded(ReportText(value), 3);
}

std::string WithUnit(const std::string& number, const char* unit) {
  return number + kUnitSpace + unit;
}

}  // namespace quelt
