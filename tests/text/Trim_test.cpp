#include "text/Trim.h"

#include <gtest/gtest.h>

#include <string>

namespace quelt {
namespace {

TEST(Trimmed, TakesOnlyTheGivenBlanksAndOnlyAtTheEnds) {
  struct Case {
    std::string text;
    const char* blanks;
    std::string trimmed;
  };
  const Case cases[] = {
      {" \t12 5\t ", " \t", "12 5"},  // blanks inside stay
      {"\r12\v", " \t", "\r12\v"},    // a schedule's field keeps a CR, VT or FF
      {"\r12\v\f ", " \t\r\v\f", "12"},
      {"\n12\n", " \t\r\v\f", "\n12\n"},  // a line feed is no blank of the catalogue
      {std::string("\0"
                   "1",
                   2),
       " \t",
       std::string("\0"
                   "1",
                   2)},
      {"\xA0x\xFF", "\xA0\xFF", "x"},  // bytes past 127 are bytes like any other
      {" \t ", " \t", ""},
      {"", " \t", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.trimmed, Trimmed(c.text, ByteSet(c.blanks)));
  }
}

}  // namespace
}  // namespace quelt
