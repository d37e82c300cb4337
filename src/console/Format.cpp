#include "console/Format.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "text/Numbers.h"

namespace quelt {

namespace {

constexpr std::array<char, 200> Pairs() {
  std::array<char, 200> text{};
  for (int i = 0; i < 100; ++i) {
    text[2 * i] = static_cast<char>('0' + i / 10);
    text[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return text;
}

constexpr std::array<char, 40000> Groups() {
  std::array<char, 40000> text{};
  for (int i = 0; i < 10000; ++i) {
    text[4 * i] = static_cast<char>('0' + i / 1000);
    text[4 * i + 1] = static_cast<char>('0' + i / 100 % 10);
    text[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
    text[4 * i + 3] = static_cast<char>('0' + i % 10);
  }
  return text;
}

}  // namespace

namespace detail {
constexpr std::array<char, 200> kDigitPairs = Pairs();
constexpr std::array<char, 40000> kDigitGroups = Groups();
}  // namespace detail

namespace {

using detail::kDigitGroups;
using detail::kDigitPairs;

constexpr std::uint64_t kMillion = 1000000;

// The eight decimal digits of n (below 10^8), its first digit in the lowest
// byte, each byte holding 0 to 9: the number is split into halves of four
// digits, each of those into two digits, each of those into one, all halves
// of a step at once in their own lanes of the word. Each quotient is a
// multiplication and a shift, exact over the range of its step.
std::uint64_t EightDigits(std::uint32_t n) {
  std::uint64_t x = n;
  std::uint64_t high = (x * 109951163) >> 40;  // n / 10000
  x = high | ((x - high * 10000) << 32);
  std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007F;  // lane / 100
  x = hundreds | ((x - hundreds * 100) << 16);
  std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000F;  // lane / 10
  return tens | ((x - tens * 10) << 8);
}

constexpr std::uint64_t kZeros = 0x3030303030303030;  // '0' in every byte

// The whole part's digits without leading zeros, eight at most: it is 10^4
// or more, as FormatFixed leaves the shorter ones to its quick path. Five
// digits, the most of the report's, are a digit and a group of four. Writes
// eight bytes; returns the end of the digits.
char* WholeDigits(char* out, std::uint32_t whole) {
  if (whole < 100000) {
    std::uint32_t first = whole / 10000;
    *out = static_cast<char>('0' + first);
    std::memcpy(out + 1, kDigitGroups.data() + 4 * (whole - first * 10000), 4);
    return out + 5;
  }
  std::uint64_t digits = EightDigits(whole);
  int zeros = LowestByte(digits | (std::uint64_t{1} << 56));
  StoreEight(out, (digits + kZeros) >> (8 * zeros));
  return out + 8 - zeros;
}

// The six decimals of n (below 10^6): the first two, then a group of four.
// y / 2^32 is n / 10^4 in fixed point; 429497 is 2^32 / 10^4 rounded up, and
// the excess, below 6.3e-5, never reaches the next whole number.
char* Decimals(char* out, std::uint32_t n) {
  auto first = static_cast<std::uint32_t>((std::uint64_t{n} * 429497) >> 32);
  std::memcpy(out, kDigitPairs.data() + 2 * first, 2);
  std::memcpy(out + 2, kDigitGroups.data() + 4 * (n - first * 10000), 4);
  return out + 6;
}

// The common path's magnitudes: its millionths are below 10^14, so the whole
// part has at most eight digits, and far below 2^52, where doubles are at
// most 1/2 apart.
constexpr double kLargestScaled = 1e14;

// Whole parts of five to eight digits, as FormatFixed's quick path does the
// shorter ones, for the same reasons.
char* FormatFixedLong(char* out, double value) {
  if (FLT_EVAL_METHOD != 0) return nullptr;
  double scaled = std::fabs(value) * 1e6;
  double shifted = scaled + 0x1p52;
  double rounded = shifted - 0x1p52;
  if (!(rounded < kLargestScaled)) return nullptr;  // also inf and nan
  if (std::fabs(scaled - rounded) == 0.5) return nullptr;
  auto millionths = static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded));
  *out = '-';
  out += std::signbit(value) ? 1 : 0;
  out = WholeDigits(out, static_cast<std::uint32_t>(millionths / kMillion));
  *out++ = '.';
  return Decimals(out, static_cast<std::uint32_t>(millionths % kMillion));
}

// Every value of the report, exactly: a double of 2^-11 to about 9e12 in
// size is m / 2^s exactly, with m below 2^53 and s from 1 to 63. Then m * 10^6
// (at most 73 bits, in two words) shifted right by s is the number of
// millionths, and the bits shifted out round it to nearest, ties to even, as
// printf rounds. Returns nullptr for any other value.
char* FormatFixedExactly(char* out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t millionths = 0;  // for 0 and -0
  if (biased != 0 || m != 0) {
    int s = 1075 - biased;
    // Subnormal, too small, too large, inf or nan.
    if (biased == 0 || s < 1 || s > 63) return nullptr;
    m |= std::uint64_t{1} << 52;
    std::uint64_t low = (m & 0xffffffff) * kMillion;  // below 2^52
    std::uint64_t high = (m >> 32) * kMillion;        // below 2^41
    std::uint64_t lo = low + (high << 32);
    std::uint64_t hi = (high >> 32) + (lo < low ? 1 : 0);
    if ((hi >> s) != 0) return nullptr;
    millionths = (lo >> s) | (hi << (64 - s));
    if ((millionths >> 63) != 0) return nullptr;
    std::uint64_t rest = lo & ((std::uint64_t{1} << s) - 1);
    std::uint64_t half = std::uint64_t{1} << (s - 1);
    if (rest > half || (rest == half && (millionths & 1) != 0)) ++millionths;
  }
  if ((bits >> 63) != 0) *out++ = '-';
  out = std::to_chars(out, out + 20, millionths / kMillion).ptr;
  *out++ = '.';
  return Decimals(out, static_cast<std::uint32_t>(millionths % kMillion));
}

}  // namespace

char* detail::FormatFixedRest(char* out, double value) {
  if (char* end = FormatFixedLong(out, value)) return end;
  if (char* end = FormatFixedExactly(out, value)) return end;
#if QUELT_FLOAT_CHARCONV
  return std::to_chars(out, out + kLongestFixed, value, std::chars_format::fixed, 6).ptr;
#else
  char text[kLongestFixed + 1];  // printf's "%f" is exact too, and adds its zero byte
  int size = std::snprintf(text, sizeof text, "%.6f", value);
  std::memcpy(out, text, static_cast<std::size_t>(size));
  return out + size;
#endif
}

}  // namespace quelt
