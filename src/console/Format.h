#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace quelt {

/// Room for the longest "%lf" text, that of -DBL_MAX: the sign, 309 digits,
/// the point and six decimals.
constexpr std::size_t kLongestFixed =
    1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + 6;

/// Writes `value` at `out` exactly as printf's "%lf" writes it in the C
/// locale, with no terminating zero; returns the end. `out` has room for
/// kLongestFixed bytes, some of which past the end may be overwritten.
char* FormatFixed(char* out, double value);

// Eight bytes at a time, for the formatter: the first byte in memory is the
// lowest of the word, whatever the machine's byte order.
inline std::uint64_t LoadEight(const char* in) {
  std::uint64_t bytes = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(&bytes, in, sizeof bytes);
#else
  for (int i = 0; i < 8; ++i) bytes |= std::uint64_t{static_cast<unsigned char>(in[i])} << (8 * i);
#endif
  return bytes;
}
inline void StoreEight(char* out, std::uint64_t bytes) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(out, &bytes, sizeof bytes);
#else
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(bytes >> (8 * i));
#endif
}
/// The index of the lowest byte of `word` that is not zero; `word` is not 0.
inline int LowestByte(std::uint64_t word) {
#if defined(__GNUC__)
  return __builtin_ctzll(word) / 8;
#else
  int zeros = 0;
  for (; (word & 0xff) == 0; word >>= 8) ++zeros;
  return zeros;
#endif
}

}  // namespace quelt
