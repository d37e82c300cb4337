#pragma once

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace quelt {

/// Room for the longest "%lf" text, that of -DBL_MAX: the sign, 309 digits,
/// the point and six decimals.
constexpr std::size_t kLongestFixed =
    1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + 6;

/// The conversions of Print, as FormatPlan records them.
enum class Conversion { kFixed, kWhole, kText, kPercent };  // %lf, %d, %s, %%

/// The layout of a format of Print in 64 bits. The lowest 16 hold its length
/// in the low 14, kPlanBounded and kPlanFixedOnly; then come its first three conversions, in
/// 16 bits each: the place of the '%' plus one in the low 14 (0 where there
/// is no such conversion) and the Conversion in the top 2. kNoPlan where
/// that does not hold it: a format of kLongestPlanned bytes or more, of more
/// than three conversions, or of a conversion Print does not know.
constexpr std::uint64_t kNoPlan = ~std::uint64_t{0};
constexpr std::size_t kLongestPlanned = 0x3fff;
/// Set for a format of at most kLongestBounded bytes and no "%s": what it
/// prints is at most kLongestBoundedText bytes.
constexpr std::uint64_t kPlanBounded = std::uint64_t{1} << 14;
/// Set with kPlanBounded where every conversion is "%lf".
constexpr std::uint64_t kPlanFixedOnly = std::uint64_t{1} << 15;
constexpr std::size_t kLongestBounded = 1024;
constexpr std::size_t kLongestBoundedText = kLongestBounded + 3 * kLongestFixed;

namespace detail {
// Adds to `plan` the conversion whose '%' is at `p`, in the 16 bits from
// `shift`, and moves `p` to the next '%' after it (nullptr at the end); gives
// kNoPlan for a conversion Print does not know.
[[gnu::always_inline]] inline std::uint64_t PlanConversion(std::uint64_t plan, int shift,
                                                           const char* format, const char*& p) {
  if (plan == kNoPlan || p == nullptr) return plan;
  Conversion kind;
  std::size_t length = 2;
  switch (p[1]) {
    case 'l':
      if (p[2] != 'f') return kNoPlan;
      kind = Conversion::kFixed;
      length = 3;
      break;
    case 'd':
      kind = Conversion::kWhole;
      break;
    case 's':
      kind = Conversion::kText;
      break;
    case '%':
      kind = Conversion::kPercent;
      break;
    default:
      return kNoPlan;
  }
  std::uint64_t slot =
      static_cast<std::uint64_t>(p - format + 1) | (static_cast<std::uint64_t>(kind) << 14);
  if (kind != Conversion::kFixed) plan &= ~kPlanFixedOnly;
  if (kind == Conversion::kText) plan &= ~kPlanBounded;
  p = std::strchr(p + length, '%');
  return plan | (slot << shift);
}
}  // namespace detail

/// The plan of `format`, as above. It walks the format: Print has it worked
/// out by the compiler, for a format it knows where Print is called.
[[gnu::always_inline]] inline std::uint64_t FormatPlan(const char* format) {
  std::size_t size = std::strlen(format);
  if (size >= kLongestPlanned) return kNoPlan;
  const char* p = std::strchr(format, '%');
  // Written out, not as a loop, so that the compiler folds every step.
  std::uint64_t plan = detail::PlanConversion(
      size <= kLongestBounded ? size | kPlanBounded | kPlanFixedOnly : size, 16, format, p);
  plan = detail::PlanConversion(plan, 32, format, p);
  plan = detail::PlanConversion(plan, 48, format, p);
  return p == nullptr ? plan : kNoPlan;
}

/// A format of Print that a table of texts holds and the program chooses as
/// it runs ("Iy: %lf x 10^6", "Ix: ..."): planned once, where the table is
/// made, not looked up again at every Print. Made from the literal.
struct FormatText {
  FormatText(const char* format)  // NOLINT(google-explicit-constructor): a table of literals
      : text(format), plan(FormatPlan(format)) {}
  const char* text;
  std::uint64_t plan;
};

/// The number of conversions of a plan with kPlanFixedOnly, all "%lf"; 0
/// for any other plan.
constexpr int FixedConversions(std::uint64_t plan) {
  if (plan == kNoPlan || (plan & kPlanFixedOnly) == 0) return 0;
  return (((plan >> 16) & 0xffff) != 0) + (((plan >> 32) & 0xffff) != 0) + ((plan >> 48) != 0);
}

namespace detail {
// The doubles taken so far, `taken`, and those of the conversion in the 16
// bits from `shift`: -1 once a conversion takes anything else.
[[gnu::always_inline]] constexpr int DoublesOfSlot(int taken, std::uint64_t plan, int shift) {
  std::uint64_t slot = (plan >> shift) & 0xffff;
  if (taken < 0 || slot == 0) return taken;
  auto kind = static_cast<Conversion>(slot >> 14);
  if (kind == Conversion::kFixed) return taken + 1;
  return kind == Conversion::kPercent ? taken : -1;
}
}  // namespace detail

/// The number of "%lf" of a plan whose conversions are all "%lf" or "%%":
/// the doubles its format takes; -1 for a plan of any other conversion, and
/// for kNoPlan. Written out, not as a loop, and inlined also where the build
/// optimizes for size, so that the compiler folds it.
[[gnu::always_inline]] constexpr int DoublesTaken(std::uint64_t plan) {
  if (plan == kNoPlan) return -1;
  return detail::DoublesOfSlot(
      detail::DoublesOfSlot(detail::DoublesOfSlot(0, plan, 16), plan, 32), plan, 48);
}

namespace detail {
extern const std::array<char, 200> kDigitPairs;     // "00", "01", ... "99" run together
extern const std::array<char, 40000> kDigitGroups;  // "0000", ... "9999" run together
/// FormatFixed of the values its quick path leaves, with no terminating zero.
char* FormatFixedRest(char* out, double value);
}  // namespace detail

/// Writes `value` at `out` exactly as printf's "%lf" writes it in the C
/// locale, with no terminating zero; returns the end. `out` has room for
/// kLongestFixed bytes, some of which past the end may be overwritten.
///
/// Most values of the report have at most four digits before the point, and
/// are written here, where they are printed, in a few operations. The
/// product p = |value| * 10^6 is within half its own spacing of the exact
/// product x, and below 2^52 that spacing is at most 1/2, so no half-integer
/// lies between p and x unless p is one: rounded to the nearest integer,
/// ties to even, p gives x's millionths except when it is exactly halfway,
/// which the exact path decides. Needs arithmetic in plain double precision,
/// without an extended intermediate format.
inline char* FormatFixed(char* out, double value) {
  double scaled = std::fabs(value) * 1e6;
  // Adding 2^52 leaves no fraction bits: the sum is rounded to an integer,
  // which its low 52 bits hold.
  double shifted = scaled + 0x1p52;
  double rounded = shifted - 0x1p52;
  // Below 10^10 - 1/2 millionths, the whole part has at most four digits.
  if (FLT_EVAL_METHOD != 0 || !(scaled < 9999999999.5) || std::fabs(scaled - rounded) == 0.5) {
    return detail::FormatFixedRest(out, value);
  }
  std::uint64_t bits;
  std::memcpy(&bits, &shifted, sizeof bits);
  std::uint64_t millionths = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t whole = millionths / 1000000;
  std::uint64_t tenthousandths = millionths / 10000;
  *out = '-';
  out += std::signbit(value) ? 1 : 0;
  // Not halfway, the scaled value is at least 10^k - 1/2 exactly when the
  // millionths are at least 10^k. The length of the whole part is taken from
  // it, not from the digits: the place of every later byte of the report
  // waits on that length, and the comparisons are ready long before the
  // digits. The bytes copied after the group's last digit are left as they
  // fall.
  int length = 1 + (scaled >= 9999999.5) + (scaled >= 99999999.5) + (scaled >= 999999999.5);
  std::memcpy(out, detail::kDigitGroups.data() + 4 * whole + (4 - length), 4);
  out += length;
  *out = '.';
  std::memcpy(out + 1, detail::kDigitPairs.data() + 2 * (tenthousandths - whole * 100), 2);
  std::memcpy(out + 3, detail::kDigitGroups.data() + 4 * (millionths - tenthousandths * 10000), 4);
  return out + 7;
}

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
// Writes at `to` the bytes from `from` up to `until` of `format`, which
// holds `size` bytes; returns their end. Texts of up to 64 bytes, those of
// most formats, go in eight or sixteen bytes at a time, read from within the
// format, into room for 64 bytes; a longer one needs room for itself alone.
[[gnu::always_inline]] inline char* CopyText(char* to, const char* format, std::size_t from,
                                             std::size_t until, std::size_t size) {
  std::size_t left = until - from;
  const char* text = format + from;
  if (left == 0) return to;
  if (left > 16) {
    if (left > 64) {
      std::memcpy(to, text, left);
    } else if (left > 32) {
      std::memcpy(to, text, 32);
      std::memcpy(to + left - 32, text + left - 32, 32);
    } else {
      std::memcpy(to, text, 16);
      std::memcpy(to + left - 16, text + left - 16, 16);
    }
  } else if (left > 8) {
    StoreEight(to, LoadEight(text));
    StoreEight(to + left - 8, LoadEight(text + left - 8));
  } else if (size >= 8) {
    // The eight bytes from `from`, or the format's last eight, shifted.
    std::size_t start = std::min(from, size - 8);
    StoreEight(to, LoadEight(format + start) >> (8 * (from - start)));
  } else {
    for (std::size_t i = 0; i < left; ++i) to[i] = text[i];
  }
  return to + left;
}

/// The text of a bounded plan of one "%lf" and of two, with their values,
/// written at `to`, which has room for kLongestBoundedText bytes and 64 to
/// spare; returns its end.
[[gnu::always_inline]] inline char* WriteFixed(char* to, std::uint64_t plan, const char* format,
                                               double value) {
  std::size_t size = plan & kLongestPlanned;
  std::size_t at = ((plan >> 16) & kLongestPlanned) - 1;
  to = FormatFixed(CopyText(to, format, 0, at, size), value);
  return CopyText(to, format, at + 3, size, size);
}
[[gnu::always_inline]] inline char* WriteFixed(char* to, std::uint64_t plan, const char* format,
                                               double first, double second) {
  std::size_t size = plan & kLongestPlanned;
  std::size_t at = ((plan >> 16) & kLongestPlanned) - 1;
  std::size_t next = ((plan >> 32) & kLongestPlanned) - 1;
  to = FormatFixed(CopyText(to, format, 0, at, size), first);
  to = FormatFixed(CopyText(to, format, at + 3, next, size), second);
  return CopyText(to, format, next + 3, size, size);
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
