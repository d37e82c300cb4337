#include "text/Numbers.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quelt
