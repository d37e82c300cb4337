#include "console/Format.h"

#include <charconv>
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

char* SixDigits(char* out, std::uint32_t n) {
  std::uint32_t low = n % 10000;
  std::memcpy(out, kPairs.text + 2 * (n / 10000), 2);
  std::memcpy(out + 2, kPairs.text + 2 * (low / 100), 2);
  std::memcpy(out + 4, kPairs.text + 2 * (low % 100), 2);
  return out + 6;
}

// Every value of the report, quickly: a double of 2^-11 to about 9e12 in size
// is m / 2^s exactly, with m below 2^53 and s from 1 to 63. Then m * 10^6 (at
// most 73 bits, in two words) shifted right by s is the number of
// millionths, and the bits shifted out round it to nearest, ties to even, as
// printf rounds. Returns nullptr for any other value.
char* FormatFixedQuickly(char* out, double value) {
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
  return SixDigits(out, static_cast<std::uint32_t>(millionths % kMillion));
}

}  // namespace

char* FormatFixed(char* out, double value) {
  if (char* end = FormatFixedQuickly(out, value)) return end;
  return std::to_chars(out, out + kLongestFixed, value, std::chars_format::fixed, 6).ptr;
}

}  // namespace quelt
