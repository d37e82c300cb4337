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

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;

// The report's values, from 0 to about 1.8e13 in size: the double is
// m * 2^e exactly, so m * 10^6 (at most 73 bits) shifted right by -e is the
// number of millionths, and the bits shifted out decide the rounding, to
// nearest with ties to even as printf rounds. Returns nullptr for a value out
// of that range, or inf or nan.
char* FormatFixedQuickly(char* out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7ff) return nullptr;
  int e = -1074;  // subnormal
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  if (e > 10) return nullptr;
  Wide P = static_cast<Wide>(m) * kMillion;
  Wide q = 0;
  if (e >= 0) {
    q = P << e;
  } else if (-e < 128) {
    int s = -e;
    q = P >> s;
    Wide rest = P - (q << s);
    Wide half = static_cast<Wide>(1) << (s - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  }
  if ((q >> 64) != 0) return nullptr;
  std::uint64_t millionths = static_cast<std::uint64_t>(q);
  if ((bits >> 63) != 0) *out++ = '-';
  out = std::to_chars(out, out + 20, millionths / kMillion).ptr;
  *out++ = '.';
  return SixDigits(out, static_cast<std::uint32_t>(millionths % kMillion));
}
#else
char* FormatFixedQuickly(char*, double) { return nullptr; }
#endif

}  // namespace

char* FormatFixed(char* out, double value) {
  if (char* end = FormatFixedQuickly(out, value)) return end;
  return std::to_chars(out, out + kLongestFixed, value, std::chars_format::fixed, 6).ptr;
}

}  // namespace quelt
