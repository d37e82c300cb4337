#pragma once

#include <cstddef>
#include <limits>

namespace quelt {

/// Room for the longest "%lf" text, that of -DBL_MAX: the sign, 309 digits,
/// the point and six decimals.
constexpr std::size_t kLongestFixed =
    1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + 6;

/// Writes `value` at `out` exactly as printf's "%lf" writes it in the C
/// locale, with no terminating zero; returns the end. `out` has room for
/// kLongestFixed bytes.
char* FormatFixed(char* out, double value);

}  // namespace quelt
