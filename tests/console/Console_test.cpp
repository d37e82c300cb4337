#include "console/Console.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "console/MemoryConsole.h"

namespace quelt {

TEST(ReadNumber, AsksAgainUntilTheWholeTokenIsANumber) {
  struct Case {
    std::string input;
    double value;
    const char* output;
    const char* rest;  // what the next answer will read
  };
  const Case cases[] = {
      {"12.5\n", 12.5, "L: ", ""},
      {"  2.5e2\n", 250.0, "L: ", ""},
      {"\t\n 42", 42.0, "L: ", ""},
      {"-.5\n", -0.5, "L: ", ""},
      {"1e-3\n", 1e-3, "L: ", ""},
      {"abc\n7\n", 7.0, "L: Please enter a number.\nL: ", ""},     // the 7 line survives
      {"12abc 3\n4\n", 4.0, "L: Please enter a number.\nL: ", ""},  // " 3" is dropped
      {"12,5\n3\n", 3.0, "L: Please enter a number.\nL: ", ""},     // a decimal comma
      {"1.2.3\n5\n", 5.0, "L: Please enter a number.\nL: ", ""},
      {"- 5\n6\n", 6.0, "L: Please enter a number.\nL: ", ""},  // a lone sign; " 5" dropped
      {"abc def\nxyz\n8\n", 8.0,
       "L: Please enter a number.\nL: Please enter a number.\nL: ", ""},
      // Two answers on one line: the second waits for the next prompt.
      {"12.5 9\n", 12.5, "L: ", "9\n"},
      {"abc\n7\n9\n", 7.0, "L: Please enter a number.\nL: ", "9\n"},
      // A NUL byte is part of the token: strtod would stop at it and read 2500
      // and 25.
      {std::string("2500\0xyz\n7\n", 11), 7.0, "L: Please enter a number.\nL: ", ""},
      {std::string("25\0" "0\n7\n", 7), 7.0, "L: Please enter a number.\nL: ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    EXPECT_EQ(c.value, ReadNumber(con, "L: "));
    EXPECT_EQ(c.output, con.output());
    EXPECT_EQ(c.rest, con.rest());
  }
}

TEST(ReadNumber, GuardsRefuseWhatMakesNoPhysicalSense) {
  // Each refused answer costs the rest of its line ("x" below), the guard's
  // message and the prompt again; the line after it is then read.
  const char* number = "Please enter a number.\n";
  const char* positive = "Please enter a value greater than 0.\n";
  const char* notnegative = "Please enter a value of 0 or more.\n";
  const char* factor = "Please enter a value from 0.4 to 1.0.\n";
  struct Case {
    const Guard* guard;
    const char* answer;
    const char* refusal;  // nullptr: accepted
    double value;
  };
  const Case cases[] = {
      // Every guard: strtod's nan and inf, in any spelling, and overflow.
      {&kAnyNumber, "nan", number, 0},
      {&kAnyNumber, "-inf", number, 0},
      {&kAnyNumber, "INFINITY", number, 0},
      {&kAnyNumber, "nan(123)", number, 0},
      {&kAnyNumber, "1e999", number, 0},
      {&kGreaterThanZero, "+Inf", number, 0},
      {&kZeroOrMore, "-nan", number, 0},
      {&kMomentFactor, "nan", number, 0},
      {&kAnyNumber, "-12.5", nullptr, -12.5},  // Ma, Mb, Mc keep their sign
      {&kAnyNumber, "0x1p3", nullptr, 8},      // a hexadecimal number is a number
      // Lengths and Mmax.
      {&kGreaterThanZero, "0", positive, 0},
      {&kGreaterThanZero, "-0", positive, 0},
      {&kGreaterThanZero, "-1", positive, 0},
      {&kGreaterThanZero, "1e-3", nullptr, 1e-3},
      {&kGreaterThanZero, "4.9e-324", nullptr, 4.9e-324},
      // Loads.
      {&kZeroOrMore, "-1", notnegative, 0},
      {&kZeroOrMore, "-1e-300", notnegative, 0},
      {&kZeroOrMore, "0", nullptr, 0},
      {&kZeroOrMore, "2500", nullptr, 2500},
      // w1.
      {&kMomentFactor, "0.39", factor, 0},
      {&kMomentFactor, "1.01", factor, 0},
      {&kMomentFactor, "0", factor, 0},
      {&kMomentFactor, "0.4", nullptr, 0.4},
      {&kMomentFactor, "1.0", nullptr, 1.0},
      {&kMomentFactor, "0.767", nullptr, 0.767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The answer that follows a refusal is one every guard accepts.
    MemoryConsole con(std::string(c.answer) + " x\n0.5\n9\n");
    double value = ReadNumber(con, "L: ", *c.guard);
    if (c.refusal == nullptr) {
      EXPECT_EQ(c.value, value);
      EXPECT_EQ("L: ", con.output());
      EXPECT_EQ("x\n0.5\n9\n", con.rest());
    } else {
      EXPECT_EQ(0.5, value);
      EXPECT_EQ(std::string("L: ") + c.refusal + "L: ", con.output());
      EXPECT_EQ("9\n", con.rest());
    }
  }
}

TEST(ReadNumber, ConsumesTheNewlineThatEndsTheAnswer) {
  // The newline typed after a number goes with it, so it can never be taken
  // as the next menu key or pause key.
  MemoryConsole con("150\n4");
  EXPECT_EQ(150.0, ReadNumber(con, "Enter Cf:"));
  EXPECT_EQ("4", con.rest());
  EXPECT_EQ('4', con.ReadKey());
}

TEST(ReadWholeNumber, AsksAgainUntilTheTokenIsAWholeNumberThatFitsAnInt) {
  struct Case {
    std::string input;
    int value;
    const char* output;
    const char* rest;
  };
  const char* again = "?: Please enter a whole number.\n?: ";
  const Case cases[] = {
      {"3\n", 3, "?: ", ""},
      {"+3\n", 3, "?: ", ""},
      {"-2\n", -2, "?: ", ""},
      {"  007\n", 7, "?: ", ""},
      {"2147483647\n", INT_MAX, "?: ", ""},
      {"-2147483648\n", INT_MIN, "?: ", ""},
      {"1 2\n", 1, "?: ", "2\n"},
      {"3.0\n4\n", 4, again, ""},
      {"99999999999\n1\n", 1, again, ""},
      {"2147483648\n1\n", 1, again, ""},   // INT_MAX + 1
      {"-2147483649\n1\n", 1, again, ""},  // INT_MIN - 1
      {"x\n2\n", 2, again, ""},
      {"+\n2\n", 2, again, ""},
      {"-\n2\n", 2, again, ""},
      {"3e0\n2\n", 2, again, ""},
      {"0x1\n2\n", 2, again, ""},
      {"2x 5\n3\n", 3, again, ""},  // " 5" goes with the refused line
      {std::string("2\0" "5\n3\n", 6), 3, again, ""},  // strtol would read 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    EXPECT_EQ(c.value, ReadWholeNumber(con, "?: "));
    EXPECT_EQ(c.output, con.output());
    EXPECT_EQ(c.rest, con.rest());
  }
}

TEST(ReadNumber, RefusesATokenLongerThanTheLimitThoughItReadsAsANumber) {
  // 4095 zeros and a 7 are 4096 bytes and read as 7; one more zero makes the
  // token too long, and it goes as a word would go: the message, the rest of
  // its line, the prompt again.
  const std::string longest = std::string(kLongestToken - 1, '0') + "7";
  const std::string toolong = "0" + longest;
  const char* number = "L: Please enter a number.\nL: ";
  const char* whole = "L: Please enter a whole number.\nL: ";
  struct Case {
    std::string input;
    int value;
    const char* rest;
  };
  const Case cases[] = {
      {longest + "\n", 7, ""},
      {toolong + "\n5\n", 5, ""},
      {toolong + " 3 4\n5\n", 5, ""},  // " 3 4" goes with the refused token
      {toolong + "\n5 6\n", 5, "6\n"},
      {"\n  " + toolong + "x\t" + toolong + "\n5\n", 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.substr(c.input.size() - 6));
    bool refused = c.value != 7;
    MemoryConsole con(c.input);
    EXPECT_EQ(c.value, ReadNumber(con, "L: "));
    EXPECT_EQ(refused ? number : "L: ", con.output());
    EXPECT_EQ(c.rest, con.rest());
    MemoryConsole wholecon(c.input);
    EXPECT_EQ(c.value, ReadWholeNumber(wholecon, "L: "));
    EXPECT_EQ(refused ? whole : "L: ", wholecon.output());
  }
  MemoryConsole ending(toolong);
  EXPECT_THROW(ReadNumber(ending, "L: "), InputEnded);
  EXPECT_EQ(number, ending.output());
}

TEST(ReadNumber, ThrowsInputEndedWhenInputEndsInsteadOfAskingForever) {
  struct Case {
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"", "L: "},
      {" \n\t", "L: "},
      {"abc", "L: Please enter a number.\nL: "},
      {"abc\n", "L: Please enter a number.\nL: "},
      {"12abc 3", "L: Please enter a number.\nL: "},  // the rest of the line was the input's end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    EXPECT_THROW(ReadNumber(con, "L: "), InputEnded);
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(ReadWholeNumber, ThrowsInputEndedWhenInputEndsInsteadOfAskingForever) {
  struct Case {
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"", "?: "},
      {"\n\n", "?: "},
      {"3.0", "?: Please enter a whole number.\n?: "},
      {"x\n", "?: Please enter a whole number.\n?: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    EXPECT_THROW(ReadWholeNumber(con, "?: "), InputEnded);
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(ReadKey, SkipsWhiteSpaceAndEchoesTheOneByteItTakes) {
  struct Case {
    const char* input;
    int key;
    const char* output;
    const char* rest;
  };
  const Case cases[] = {
      {"4", '4', "4", ""},
      {" \n\t1x", '1', "1", "x"},
      {"45", '4', "4", "5"},
      {"\xff", 0xff, "\xff", ""},  // a high byte is a key, not the end of input
      {"\x1b[A", 0x1b, "\x1b", "[A"},  // piped, the bytes of an arrow key are keys each
      {"", EOF, "", ""},
      {" \n \r\n", EOF, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    EXPECT_EQ(c.key, con.ReadKey());
    EXPECT_EQ(c.output, con.output());
    EXPECT_EQ(c.rest, con.rest());
  }
}

TEST(Pause, PrintsThePromptAndReadsNothingWhenInputIsNotATerminal) {
  MemoryConsole con("4\n");
  con.Pause();
  con.ClearScreen();  // no screen to clear: nothing written
  EXPECT_EQ("Press any key to continue . . . \n", con.output());
  EXPECT_EQ("4\n", con.rest());
}

TEST(Line, WritesTheTextAndOneNewlineEvenAfterATrailingNewline) {
  MemoryConsole con("");
  con.Line("Cross Sectional Check FAIL\n");
  con.Line("");
  con.Line("\nWARNING W2 > 2.5\n");
  EXPECT_EQ("Cross Sectional Check FAIL\n\n\n\nWARNING W2 > 2.5\n\n", con.output());
}

TEST(Print, WritesExactlyWhatTheFormatGives) {
  MemoryConsole con("");
  con.Print("\nSection chosen: W%lfx%lf \n\n", 200.0, 15.0);
  con.Print("%s", "");
  con.Print("%d%%", 5);
  EXPECT_EQ("\nSection chosen: W200.000000x15.000000 \n\n5%", con.output());

  // A long line is written whole, not cut at some buffer size.
  const std::string line(10000, 'x');
  MemoryConsole longer("");
  longer.Print("%s|", line.c_str());
  EXPECT_EQ(line + "|", longer.output());
}

// What the C library's printf writes for `format`.
template <typename... Args>
std::string Snprintf(const char* format, Args... args) {
  std::vector<char> text(std::snprintf(nullptr, 0, format, args...) + 1);
  std::snprintf(text.data(), text.size(), format, args...);
  return std::string(text.data(), text.size() - 1);
}

TEST(Print, WritesWhatSnprintfGivesWhereverTheTextMeetsANumber) {
  // Text of every length up to past two blocks of 1024 bytes, and of the
  // lengths that leave 64 KiB and 256 KiB just short of, just room for and
  // just past the longest number (317 bytes), in the format and through %s,
  // then the longest numbers %lf and %d print: the report holds what
  // snprintf makes of the same format.
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 2100; ++n) lengths.push_back(n);
  for (std::size_t block : {64 * 1024, 256 * 1024}) {
    for (std::size_t n = block - 330; n <= block - 300; ++n) lengths.push_back(n);
    for (std::size_t n = block - 12; n <= block + 2; ++n) lengths.push_back(n);
  }
  const double values[] = {-1.7976931348623157e308, 2621.637006, -0.0};
  for (std::size_t n : lengths) {
    SCOPED_TRACE(n);
    const std::string text(n, 'x');
    const std::string format = text + "%lf|%d";
    for (double value : values) {
      MemoryConsole informat("");
      informat.Print(format.c_str(), value, INT_MIN);
      // Whole texts of up to 512 KiB are not worth printing on a failure.
      ASSERT_TRUE(Snprintf(format.c_str(), value, INT_MIN) == informat.output()) << value;
      MemoryConsole inargument("");
      inargument.Print("%s%lf%s", text.c_str(), value, text.c_str());
      ASSERT_TRUE(Snprintf("%s%lf%s", text.c_str(), value, text.c_str()) == inargument.output())
          << value << " through %s";
    }
  }
}

}  // namespace quelt
