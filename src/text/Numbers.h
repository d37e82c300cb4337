#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quelt {

/// A number in the shortest form that reads back as the same double.
std::string ShortestNumber(double value);

/// How the text of a number reads: as strtod reads it (the answers, the
/// schedule, the options), or as "%lf" reads it (the catalogue), which also
/// takes an exponent with no digits as part of the number: "1e" is 1.
/// Either skips white space before the number.
enum class NumberSyntax { Strtod, Scanf };

/// A number read from the start of a text.
struct NumberRead {
  double value = 0;
  std::size_t used = 0;  // the bytes it takes, white space before it included; 0: no number
  bool inrange = true;   // false where it lies beyond the normal doubles, as strtod says
};

/// The number at the start of the C string `text`, as `syntax` reads it.
NumberRead ReadLeadingNumber(const char* text, NumberSyntax syntax);

/// `text` as one number and nothing after it (a NUL byte ends no number),
/// or nothing. Infinities and NaN read as numbers, as they do to `syntax`.
std::optional<NumberRead> ParseNumber(std::string_view text, NumberSyntax syntax);

}  // namespace quelt
