#include "console/Format.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quelt {

namespace {

constexpr std::uint64_t kMillion = 1000000;

struct DigitPairs {  // "00", "01", ... "99" run together
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs kPairs;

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

struct FourDigitGroups {  // "0000", "0001", ... "9999" run together
  char text[40000];
  constexpr FourDigitGroups() : text() {
    for (int i = 0; i < 10000; ++i) {
      text[4 * i] = static_cast<char>('0' + i / 1000);
      text[4 * i + 1] = static_cast<char>('0' + i / 100 % 10);
      text[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
      text[4 * i + 3] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr FourDigitGroups kGroups;

// The whole part's digits without leading zeros (0 keeps its one digit),
// from a group of four where there are no more. Writes up to eight bytes;
// returns the end of the digits.
char* WholeDigits(char* out, std::uint32_t whole) {
  if (whole < 10000) {
    // The group's leading zeros are skipped; the bytes copied after its
    // last digit are left as they fall.
    int zeros = 3 - (whole >= 10) - (whole >= 100) - (whole >= 1000);
    std::memcpy(out, kGroups.text + 4 * whole + zeros, 4);
    return out + 4 - zeros;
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
  std::memcpy(out, kPairs.text + 2 * first, 2);
  std::memcpy(out + 2, kGroups.text + 4 * (n - first * 10000), 4);
  return out + 6;
}

// The common path's magnitudes: its millionths are below 10^14, so the whole
// part has at most eight digits, and far below 2^52, where doubles are at
// most 1/2 apart.
constexpr double kLargestScaled = 1e14;

// The most common values of the report in a few operations. The product
// p = |value| * 10^6 is within half its own spacing of the exact product x,
// and below 2^52 that spacing is at most 1/2, so no half-integer lies between
// p and x unless p is one: rounded to the nearest integer, ties to even,
// p gives x's millionths except when it is exactly halfway, which the exact
// path decides. Needs arithmetic in plain double precision, without an
// extended intermediate format.
char* FormatFixedCommon(char* out, double value) {
  if (FLT_EVAL_METHOD != 0) return nullptr;
  double scaled = std::fabs(value) * 1e6;
  // Adding 2^52 leaves no fraction bits: the sum is rounded to an integer.
  double rounded = (scaled + 0x1p52) - 0x1p52;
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

// Any value, for FormatFixed when the common path declines it. Kept out of
// line, so that the common path saves no registers for it.
[[gnu::noinline]] char* FormatFixedRest(char* out, double value) {
  if (char* end = FormatFixedExactly(out, value)) return end;
  return std::to_chars(out, out + kLongestFixed, value, std::chars_format::fixed, 6).ptr;
}

}  // namespace

char* FormatFixed(char* out, double value) {
  if (char* end = FormatFixedCommon(out, value)) return end;
  return FormatFixedRest(out, value);
}

}  // namespace quelt
