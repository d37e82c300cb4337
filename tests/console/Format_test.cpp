#include "console/Format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console/MemoryConsole.h"

namespace quelt {

namespace {

// The platform's printf, but for a NaN: the report writes "nan" or "-nan" by
// its sign, as glibc does, on every platform (mingw-w64's printf drops the
// sign), so that a report reads the same on Windows.
std::string Printf(const char* format, double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  char text[kLongestFixed + 1];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Fixed(double value) {
  char text[kLongestFixed];
  return std::string(text, FormatFixed(text, value));
}

}  // namespace

TEST(Print, GivesTheDigitsOfPrintfForEveryKindOfDouble) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Halfway cases: 0.0078125 = 1/128 lies exactly halfway between 0.007812
  // and 0.007813, and printf rounds it to the even 0.007812; 0.0234375 = 3/128
  // goes to the even 0.023438. 0.0000005, 2.5e-7 and 1.0000005 are not
  // halfway as doubles: their nearest doubles lie just above or below.
  const double cases[] = {
      0.0, -0.0, 1.0, -1.0, 0.5, 7.750576, 58.797473, 2621.637006, -123.456789,
      inf, -inf, nan, -nan, DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, DBL_TRUE_MIN,
      1e-7, -1e-7, 4.9999999e-7, 0.0000005, -0.0000005, 2.5e-7, 1.0000005, 1.0000015,
      0.0078125, 0.0234375, -0.0078125, 1.0078125, 1e6 + 0.0078125,
      9.9999995, 9.9999996, 99.9999996, 999999.9999996, -9.9999996,  // across a power of ten
      9007199254740992.0, 9007199254740993.0, 1e15, 1e22, 123456789012345678.0,
      // Both sides of the ends of the quick path: 2^63 millionths, and 2^-11.
      9223372036854.775, 9223372036854.7764, 9223372036854.7773, 0.00048828125,
      0.00048828124999999995, 0.0004882812500000001, 4294967296.0, 1e300, 1.5, 2.5, 1e-300,
      // The common path: its top end (10^14 millionths, where the whole part
      // gets a ninth digit), the end of its four-digit whole parts, and
      // exact halves of a millionth (3.0234375 = 3 + 3/128, 4503599.6270976
      // near 2^52 millionths), which it leaves to the exact path, with the
      // doubles next to them, which it does not.
      99999999.9999994, 99999999.9999996, -99999999.9999996, 100000000.0, 99999999.0,
      9999.9999994, 9999.9999996, 9999.0, 10000.0, 999.9999996, 99.9999995,
      3.0234375, -3.0234375, 1234.0234375, 4503599.6270976, 4503599.627098,
      std::nextafter(0.0078125, 0.0), std::nextafter(0.0078125, 1.0),
      std::nextafter(1234.0234375, 0.0), std::nextafter(1234.0234375, 1e9)};
  for (double value : cases) {
    SCOPED_TRACE(Printf("%a", value));
    MemoryConsole con("");
    con.Print("%lf", value);
    EXPECT_EQ(Printf("%lf", value), con.output());
  }
}

TEST(Print, GivesTheDigitsOfPrintfAcrossAllMagnitudes) {
  // Random bit patterns, random mantissas scaled from 2^-90 to 2^50 (every
  // exponent the quick paths handle and the range past it), and binary
  // fractions with few bits.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 300000; ++i) {
    std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (i % 3 == 1) {
      value = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(random() % 141) - 143);
    } else if (i % 3 == 2) {
      // k / 2^j of up to 48 bits: for j of 7 and more, many are exact halves
      // of a millionth.
      int j = static_cast<int>(random() % 40);
      value = std::ldexp(static_cast<double>(bits >> 16), -j);
    }
    std::string expected = Printf("%lf", value);
    if (Fixed(value) != expected) {
      ADD_FAILURE() << Printf("%a", value) << ": " << Fixed(value) << " instead of " << expected;
      return;
    }
  }
}

TEST(Print, WritesEverySixDecimalsAndEveryLengthOfTheWholePart) {
  // (7000000 + n) / 10^6 is the double nearest to 7.n, within 10^-15 of it,
  // so printf's six decimals are those of n, whatever n is.
  char expected[] = "7.000000";
  for (int n = 0; n < 1000000; ++n) {
    std::snprintf(expected + 2, 7, "%06d", n);
    std::string printed = Fixed((7000000.0 + n) / 1e6);
    if (printed != expected) {
      ADD_FAILURE() << printed << " instead of " << expected;
      return;
    }
  }
  // w + 0.25 is exact: the whole part as it is, then 250000.
  const long long wholes[] = {0,    1,     9,     10,     99,      100,      999,
                              1000, 9999,  10000, 99999,  100000,  12345678, 99999999,
                              100000000, 123456789012, 4503599627370};
  for (long long w : wholes) {
    SCOPED_TRACE(w);
    EXPECT_EQ(std::to_string(w) + ".250000", Fixed(static_cast<double>(w) + 0.25));
    EXPECT_EQ("-" + std::to_string(w) + ".250000", Fixed(-static_cast<double>(w) - 0.25));
  }
}

TEST(Print, WritesWholeNumbersTextsAndPercentSignsAsPrintfDoes) {
  struct Case {
    const char* format;
    int number;
    const char* text;
    const char* printed;
  };
  const Case cases[] = {
      {"%d", 0, "", "0"},
      {"%d", -7, "", "-7"},
      {"%d", INT_MAX, "", "2147483647"},
      {"%d", INT_MIN, "", "-2147483648"},
      {"row %d: %s must be", 12, "Ix", "row 12: Ix must be"},
      {"%d%%%s", 5, "", "5%"},
      {"%d%s", 1, "a%d", "1a%d"},  // a text is not a format
      {"", 3, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    MemoryConsole con("");
    con.Print(c.format, c.number, c.text);
    EXPECT_EQ(c.printed, con.output());
  }
  // Text and numbers of one line, in the order they come.
  MemoryConsole con("");
  con.Print("W%lfx%lf %s %d%%\n", 310.0, 38.7, "is", 4);
  EXPECT_EQ("W310.000000x38.700000 is 4%\n", con.output());
}

TEST(Print, WritesTextsAndFormatsLongerThanTheRoomItAsksForInOrder) {
  // Longer than the most room Print asks for at once (4096 bytes): a text,
  // a format and a line, between short ones, through the base's gathering.
  const std::string text(10000, 't');
  const std::string format = std::string(5000, 'f') + "%d" + std::string(5000, 'g') + "%lf";
  const std::string line(9000, 'l');
  MemoryConsole con("");
  con.Print("<%s|%d>", text.c_str(), 12);
  con.Print(format.c_str(), 3, 0.5);
  con.Line(line.c_str());
  con.Print("%s", "");
  con.Line("end");
  EXPECT_EQ("<" + text + "|12>" + std::string(5000, 'f') + "3" + std::string(5000, 'g') +
                "0.500000" + line + "\nend\n",
            con.output());
}

TEST(FormatPlan, HoldsTheLengthAndThePlaceAndKindOfEachConversion) {
  // Worked out by hand: the length in the low 14 bits, 0x4000 where the text
  // is bounded (no "%s", at most 1024 bytes), 0x8000 where besides every
  // conversion is "%lf"; then 16 bits a conversion, the place of its '%'
  // plus one, and 0x4000 times its kind (%lf 0, %d 1, %s 2, %% 3).
  const std::string longest(1025, 'x');
  struct Case {
    std::string format;
    std::uint64_t plan;
    int fixed;  // FixedConversions
  };
  const Case cases[] = {
      {"", 0xC000, 0},
      {"Fe = %lf MPa\n", 0x0006'C00D, 1},           // 13 bytes, '%' at 5
      {"%lf<=%lf\n", 0x0006'0001'C009, 2},          // at 0 and 5
      {"%lf %lf %lf\n", 0x0009'0005'0001'C00C, 3},  // at 0, 4 and 8
      {"shapeclass: %d\n", 0x400D'400F, 0},         // %d at 12: not all %lf
      {"%d%%", 0xC003'4001'4004, 0},                // %% at 2
      {"<%s|%d>", 0x4005'8002'0007, 0},             // %s: not bounded
      {longest + "%lf", 0x0402'0404, 0},            // 1028 bytes: not bounded
      {std::string(16382, 'x'), 16382, 0},          // the longest plan
      {std::string(16383, 'x'), kNoPlan, 0},
      {"%lf%lf%lf%lf", kNoPlan, 0},  // four conversions
      {"%f", kNoPlan, 0},
      {"%ld", kNoPlan, 0},
      {"%l", kNoPlan, 0},
      {"%5d", kNoPlan, 0},
      {"100%", kNoPlan, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.substr(0, 20));
    EXPECT_EQ(c.plan, FormatPlan(c.format.c_str()));
    EXPECT_EQ(c.fixed, FixedConversions(FormatPlan(c.format.c_str())));
  }
}

TEST(Print, AFormatInTheSamePlaceAsAnotherPrintsItsOwnBytes) {
  // Formats not known where Print is called are planned at run time: a
  // buffer that holds another format in the same place, a shorter or a
  // longer one, must print what it holds then.
  MemoryConsole con("");
  std::string format;
  format.reserve(64);
  const char* place = format.c_str();
  format.assign("x = %lf\n");
  con.Print(format.c_str(), 1.5);
  con.Print(format.c_str(), 2.5);  // the same bytes again
  format.assign("y = %d%%\n");
  con.Print(format.c_str(), 7);
  format.assign("x = %lf");  // the start of the first
  con.Print(format.c_str(), 3.5);
  format.assign("x = %lf\n and %d more\n");  // longer, and starts as the first
  con.Print(format.c_str(), 4.5, 2);
  ASSERT_EQ(place, format.c_str());
  EXPECT_EQ("x = 1.500000\nx = 2.500000\ny = 7%\nx = 3.500000x = 4.500000\n and 2 more\n",
            con.output());
}

TEST(Print, AHundredFormatsInTurnEachPrintTheirOwnBytes) {
  // A hundred formats in use at once, round after round, each planned at
  // run time: each prints its own bytes.
  std::vector<std::string> formats;
  for (int i = 0; i < 100; ++i) formats.push_back("f" + std::to_string(i) + " = %lf\n");
  MemoryConsole con("");
  std::string expected;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 100; ++i) {
      con.Print(formats[i].c_str(), i + 0.5);
      expected += "f" + std::to_string(i) + " = " + std::to_string(i) + ".500000\n";
    }
  }
  EXPECT_EQ(expected, con.output());
}

namespace {

// A console whose report nobody reads.
class Unread : public MemoryConsole {
 public:
  Unread() : MemoryConsole("") { DiscardReport(); }
};

}  // namespace

TEST(Print, ReturnsBeforeFormattingOnAConsoleWhoseReportIsNotRead) {
  // Not even a conversion Print does not know is looked at.
  Unread con;
  con.Print("W%lfx%lf\n", 310.0, 97.0);
  con.Print("%x", 1u);
  con.Line("CLASS CHECK:");
  con.Print(FormatText("Iy: %lf x 10^6\nArea: %lf"), 331.0, 43700.0);
  con.Print(FormatText("%x"), 1u);
  EXPECT_EQ("", con.output());
  con.Write("written");  // Write is the console's own
  EXPECT_EQ("written", con.output());
}

TEST(PrintDeathTest, AbortsOnAConversionItDoesNotKnow) {
  // The format attribute lets all of these through the compiler; none of them
  // is in the report, so each must stop the program rather than print
  // something printf would not. A literal format with doubles is checked as
  // it compiles (PrintFormatCheck): these formats of doubles are ones the
  // compiler does not see.
  MemoryConsole con("");
  const char* volatile fixed = "%f";
  const char* volatile precision = "%.2lf";
  const char* volatile general = "%g";
  EXPECT_DEATH(con.Print(fixed, 1.0), "no conversion for the format \"%f\"");
  EXPECT_DEATH(con.Print(precision, 1.0), "no conversion");
  EXPECT_DEATH(con.Print("%5d", 1), "no conversion");
  EXPECT_DEATH(con.Print("%x", 1u), "no conversion");
  EXPECT_DEATH(con.Print(general, 1.0, 2.0), "no conversion");
  EXPECT_DEATH(con.Print("%c", 'x'), "no conversion");
  EXPECT_DEATH(con.Print("%ld", 1L), "no conversion");
  EXPECT_DEATH(con.Print(FormatText("x = %f"), 1.0), "no conversion for the format \"x = %f\"");
}

}  // namespace quelt
