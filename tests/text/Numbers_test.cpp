#include "text/Numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace quelt {
namespace {

TEST(ShortestNumber, ReadsBackAsTheSameDouble) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {350, "350"}, {345.5, "345.5"}, {22.5, "22.5"}, {0.1, "0.1"},
      {0.6986976116473963, "0.6986976116473963"},  // a refined K keeps every digit
      {1e-7, "1e-07"}, {0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, ShortestNumber(c.value));
    EXPECT_EQ(c.value, std::stod(ShortestNumber(c.value)));
  }
}

std::string LibraryShortest(double value, bool fixed) {
  char text[512];
  std::to_chars_result r = fixed ? std::to_chars(text, text + sizeof text, value,
                                                 std::chars_format::fixed)
                                 : std::to_chars(text, text + sizeof text, value);
  return std::string(text, r.ptr);
}

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The path of a library without floating-point to_chars gives its digits:
// on every pattern of bits (subnormals, the largest doubles, infinities and
// NaN among them), on the few-digit values of the catalogue and the answers,
// and on the powers of two, where the doubles below are half as far apart as
// those above.
TEST(ShortestNumber, ThePortablePathGivesTheLibrarysDigits) {
  std::mt19937_64 random(20270101);
  std::uniform_int_distribution<int> digits(0, 99999);
  std::uniform_int_distribution<int> scale(0, 6);
  const double tens[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6};
  int mismatches = 0;
  auto check = [&](double value, bool fixed) {
    std::string expected = LibraryShortest(value, fixed);
    std::string portable = detail::PortableShortest(value, fixed);
    if (portable != expected && ++mismatches <= 10) {
      ADD_FAILURE() << expected << " is written " << portable << (fixed ? " (fixed)" : "");
    }
  };
  for (int i = 0; i < 1000000; ++i) {
    double value = FromBits(random());
    check(value, false);
    // Fixed notation on the magnitudes of a formula's constants.
    if (std::fabs(value) < 1e22 && std::fabs(value) > 1e-30) check(value, true);
  }
  for (int i = 0; i < 100000; ++i) {
    double value = digits(random) / tens[scale(random)];
    check(value, false);
    check(value, true);
  }
#if !defined(_WIN32)
  // MinGW's strtod reads some decimals beside a power of two as the power
  // itself, where glibc and musl (emscripten's) read them correctly rounded.
  for (int e = -1074; e <= 1023; ++e) {
    check(std::ldexp(1.0, e), false);
    check(-std::ldexp(1.0, e), false);
  }
#endif
  for (double value : {0.0, -0.0, 350.0, 0.9, 1e-7, 3.141593, 200000.0,
                       std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                       std::numeric_limits<double>::denorm_min(), HUGE_VAL, -HUGE_VAL,
                       std::nan(""), -std::nan("")}) {
    check(value, false);
    check(value, true);
  }
  EXPECT_EQ(0, mismatches);
}

// The portable "%lf" takes the bytes glibc's sscanf takes, on the texts where
// the readers of numbers part ways, and reads the same double.
TEST(ReadLeadingNumber, ThePortableScanfTakesWhatScanfTakes) {
  const char* texts[] = {
      "5",      " \t\n5x", "-0",      "+.5",   "5.",     ".",       "-",      "",
      "1e",     "1e+",     "1e-x",    "1e5e5", "1.5.5",  "1E+07",   ".e5",    "1..",
      "0x",     "-0x",     "0x1p",    "0x1p-", "0x1.8p3", "0xAbCp2", "0x.8",   "0xg",
      "0X1P+4", "nan",     "NaN(12)", "na",    "-nanx",  "inf",     "infinity", "infin",
      "INFx",   "-Infinity5", "1e-400", "1e400", "1e-310", "00012",  "3-5",    "12abc",
      "1,5",    "0e",      "e5",      "+-1",   "0.0000000000000000000000001e+25",
  };
  for (const char* text : texts) {
    SCOPED_TRACE("\"" + std::string(text) + "\"");
    double value = 0;
    int used = 0;
    bool taken = std::sscanf(text, "%lf%n", &value, &used) == 1;
    NumberRead n = detail::PortableScanf(text);
    EXPECT_EQ(taken ? static_cast<std::size_t>(used) : 0, n.used);
    if (!taken) continue;
    if (std::isnan(value)) {
      EXPECT_TRUE(std::isnan(n.value));
    } else {
      EXPECT_EQ(value, n.value);
      EXPECT_EQ(std::signbit(value), std::signbit(n.value));
    }
  }
  // Out of the range of the normal doubles, as strtod says.
  EXPECT_FALSE(detail::PortableScanf("1e400").inrange);
  EXPECT_FALSE(detail::PortableScanf("1e-310").inrange);
  EXPECT_TRUE(detail::PortableScanf("1e300").inrange);
}

}  // namespace
}  // namespace quelt
