#include "sheet/SheetNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quelt {

TEST(Quantity, FourFiguresOrTheWholePartRoundedHalfAwayFromZero) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {2400, "2400"},
      {2468.105042, "2468"},
      {12345.6, "12346"},  // never fewer digits than the whole part
      {327.374205, "327.4"},
      {0.0004567, "0.0004567"},  // below the report's six decimals
      {2.5, "2.5"},
      {6000, "6000"},
      {107, "107"},
      {999.95, "1000"},   // the carry runs through the point
      {9999.5, "10000"},  // half away from zero
      {0.00125, "0.00125"},
      {0.0012344, "0.001234"},
      {-150, "-150"},
      {-0.00004, "-0.00004"},
      {-2.34567, "-2.346"},
      {0.9999996, "1"},
      {1234567.8, "1234568"},  // no thousands separators
      {0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, Quantity(c.value));
  }
}

TEST(Ratio, ExactlyThreeDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.9724059, "0.972"}, {0.9, "0.900"},  {0.698698, "0.699"}, {0.65, "0.650"},
      {1.0005, "1.001"},    {0.9995, "1.000"}, {12.93, "12.930"},  {0, "0.000"},
      {-0.0004, "0.000"},  // no minus on a zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, Ratio(c.value));
  }
}

TEST(Quantity, NoNumberWhereTheValueIsNotFinite) {
  EXPECT_EQ(kNoValue, Quantity(std::nan("")));
  EXPECT_EQ(kNoValue, Ratio(std::numeric_limits<double>::infinity()));
  EXPECT_EQ("2468\xC2\xA0kN", WithUnit(Quantity(2468.105042), "kN"));
}

}  // namespace quelt
