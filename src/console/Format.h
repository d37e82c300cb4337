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
    case 'd': kind = Conversion::kWhole; break;
    case 's': kind = Conversion::kText; break;
    case '%': kind = Conversion::kPercent; break;
    default: return kNoPlan;
  }
  std::uint64_t slot = static_cast<std::uint64_t>(p - format + 1) |
                       (static_cast<std::uint64_t>(kind) << 14);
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

/// The number of conversions of a plan with kPlanFixedOnly, all "%lf"; 0
/// for any other plan.
constexpr int FixedConversions(std::uint64_t plan) {
  if (plan == kNoPlan || (plan & kPlanFixedOnly) == 0) return 0;
  return (((plan >> 16) & 0xffff) != 0) + (((plan >> 32) & 0xffff) != 0) + ((plan >> 48) != 0);
}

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
