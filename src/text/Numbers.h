#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whether the C++ library writes and reads doubles itself (std::to_chars,
// std::from_chars): libstdc++ does; the libc++ of emscripten 3.1.6, which
// builds the web page, does not, and the numbers take the portable path below.
#if defined(__cpp_lib_to_chars)
#define QUELT_FLOAT_CHARCONV 1
#else
#define QUELT_FLOAT_CHARCONV 0
#endif

namespace quelt {

/// A number in the shortest form that reads back as the same double, fixed
/// or with an exponent, whichever is shorter: 350, 0.1, 1e-07.
std::string ShortestNumber(double value);
/// The same digits always in fixed notation: 0.9, 200000, 3.141593.
std::string ShortestFixed(double value);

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

namespace detail {
/// ShortestNumber (or with `fixed` ShortestFixed) through printf and strtod
/// alone: the fewest significant digits, 1 to 17, that read back, written as
/// std::to_chars writes them.
std::string PortableShortest(double value, bool fixed);
/// ReadLeadingNumber's "%lf" reading without the C library's scanf, whose
/// readers part ways on a number's last bytes: takes the bytes glibc's
/// "%lf" takes and reads their number with strtod.
NumberRead PortableScanf(const char* text);
}  // namespace detail

}  // namespace quelt
