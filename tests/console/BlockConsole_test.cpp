#include "console/BlockConsole.h"

#include <gtest/gtest.h>

#include <string>

namespace quelt {

TEST(BlockConsole, GathersWhatPrintAndLineWriteOfAnyLengthAndForgetsItWhenCleared) {
  // A short block in its room; then texts that run past the room of 8192
  // bytes, by Print, Line and Write, whose order must hold.
  BlockConsole block;
  block.Line("CLASS CHECK:");
  block.Print("%lf<=%lf\n", 6.467742, 7.750576);
  block.Print("shapeclass: %d\n", 1);
  EXPECT_EQ("CLASS CHECK:\n6.467742<=7.750576\nshapeclass: 1\n", block.text());

  block.Clear();
  EXPECT_EQ("", block.text());
  const std::string head(5000, 'h');
  const std::string line(6000, 'l');
  const std::string tail(20000, 't');
  block.Write(head);
  block.Print("<%s|%lf>", "x", 2.5);
  block.Line(line.c_str());
  block.Write(tail);
  block.Print("%d\n", -4);
  EXPECT_EQ(head + "<x|2.500000>" + line + "\n" + tail + "-4\n", block.text());
  EXPECT_EQ(EOF, block.ReadByte());

  block.Clear();
  block.Print("Fe = %lf MPa\n", 1000.0);
  EXPECT_EQ("Fe = 1000.000000 MPa\n", block.text());
}

}  // namespace quelt
