// What each reader of numbers takes today, on the texts where readers of
// numbers part ways: the answers (and the schedule's values, which go
// through the same refusal), the catalogue's fields, and the options.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/TextNumbers.h"
#include "cli/Options.h"
#include "console/Console.h"
#include "console/MemoryConsole.h"

namespace quelt {
namespace {

// A value read, or none; NaN equals NaN here, and -0 differs from 0.
struct Read {
  bool taken;
  double value;
};

bool Same(const Read& expected, bool taken, double value) {
  if (expected.taken != taken) return false;
  if (!taken) return true;
  if (std::isnan(expected.value)) return std::isnan(value);
  return expected.value == value && std::signbit(expected.value) == std::signbit(value);
}

const double kInf = HUGE_VAL;
const double kNaN = std::nan("");
const Read kNo{false, 0};

// An answer reads as strtod reads the whole token, and must be finite; the
// catalogue reads a field as "%lf" reads the whole field, blank first bytes
// refused, and leaves infinities and NaN to its check of physical values.
TEST(ParseNumber, EachReaderKeepsWhatItTakes) {
  struct Case {
    std::string text;
    Read answer;
    Read catalogue;
  };
  const std::string zeros(4095, '0');
  const Case cases[] = {
      {"inf", kNo, {true, kInf}},
      {"infinity", kNo, {true, kInf}},
      {"nan", kNo, {true, kNaN}},
      {"nan(12)", kNo, kNo},  // "%lf" stops at the parenthesis
      {"-0", {true, -0.0}, {true, -0.0}},
      {"0x1p3", {true, 8}, {true, 8}},
      {"1e-310", {true, 1e-310}, {true, 1e-310}},  // below the normal doubles
      {"1e-400", {true, 0}, {true, 0}},            // below every double: 0
      {"1e400", kNo, {true, kInf}},
      {"1" + std::string(400, '0'), kNo, {true, kInf}},  // plain digits, too large
      {" 5", {true, 5}, kNo},                            // strtod skips the blank
      {"\t5", {true, 5}, kNo},
      {"5 ", kNo, kNo},
      {"+5", {true, 5}, {true, 5}},
      {".5", {true, 0.5}, {true, 0.5}},
      {"5.", {true, 5}, {true, 5}},
      // "%lf" takes an exponent or a binary exponent with no digits; strtod
      // ends the number before it.
      {"1e", kNo, {true, 1}},
      {"1e+", kNo, {true, 1}},
      {"0x1p", kNo, {true, 1}},
      {"0x", kNo, kNo},
      {"-", kNo, kNo},
      {".", kNo, kNo},
      {"", kNo, kNo},
      {"12abc", kNo, kNo},
      {"1,5", kNo, kNo},
      {std::string("5\0"
                   "7",
                   3),
       kNo, kNo},                           // a NUL byte ends no number
      {zeros + "5", {true, 5}, {true, 5}},  // 4096 bytes: the longest token
      {zeros + "05", kNo, kNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text.substr(0, 20) + "\" of " + std::to_string(c.text.size()));
    double value = 0;
    bool taken = NumberRefusal(c.text, kAnyNumber) == nullptr;
    if (taken) {
      MemoryConsole con(c.text + "\n");
      value = ReadNumber(con, "L: ");
    }
    EXPECT_TRUE(Same(c.answer, taken, value)) << "answer " << taken << " " << value;
    value = 0;
    taken = ParseCatalogueNumber(c.text, value);
    EXPECT_TRUE(Same(c.catalogue, taken, value)) << "catalogue " << taken << " " << value;
  }
}

// The options of one command line after `quelt`; the status, or 0 with
// the options read, and what it wrote to standard error.
int Parse(std::vector<std::string> args, Options& options, std::string* error = nullptr) {
  args.insert(args.begin(), "quelt");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();
  CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  std::string written = testing::internal::GetCapturedStderr();
  if (error != nullptr) *error = written;
  options = line.options;
  return line.exitstatus.value_or(0);
}

// --fy reads as std::stod reads the whole text (a number out of the range of
// a double refused, as below the normal doubles), then from 200 to 700 MPa.
TEST(ParseNumber, TheYieldStrengthKeepsWhatItTakes) {
  const char* number = "the yield strength must be a number of MPa";
  const char* range = "the yield strength must be from 200 to 700 MPa";
  struct Case {
    const char* text;
    Read Fy;
    const char* why;  // the reason it is refused
  };
  const Case cases[] = {
      {"350", {true, 350}, ""},   {" 350", {true, 350}, ""},
      {"350 ", kNo, number},      {"+350", {true, 350}, ""},
      {"3.5e2", {true, 350}, ""}, {"0x1.5ep8", {true, 350}, ""},  // 1.3671875 * 256
      {"350.", {true, 350}, ""},  {"0350", {true, 350}, ""},
      {"3.5e", kNo, number},      {"350abc", kNo, number},
      {"inf", kNo, range},        {"nan", kNo, range},
      {"1e-310", kNo, number},    {"1e400", kNo, number},
      {"199.99", kNo, range},     {"200", {true, 200}, ""},
      {"700", {true, 700}, ""},   {"700.01", kNo, range},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Options options;
    std::string error;
    int status = Parse({"--fy", c.text}, options, &error);
    EXPECT_TRUE(Same(c.Fy, status == 0, options.rules.Fy)) << status << " " << options.rules.Fy;
    EXPECT_NE(std::string::npos, error.find(c.why)) << error;  // "" is found in any text
  }
}

// --jobs reads a whole number of threads from 1 to 1024.
TEST(ParseNumber, TheJobsKeepWhatTheyTake) {
  struct Case {
    const char* text;
    int jobs;  // 0: refused
  };
  const Case cases[] = {
      {"4", 4},   {"+4", 4}, {"1024", 1024}, {"1025", 0}, {"0", 0},     {"-1", 0},
      {"4.0", 0}, {"4x", 0}, {"1e1", 0},     {"", 0},     {"0x10", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Options options;
    int status = Parse({"--batch", "s.csv", "--jobs", c.text}, options);
    EXPECT_EQ(c.jobs, status == 0 ? options.jobs : 0) << status;
  }
}

}  // namespace
}  // namespace quelt
