#include "console/StreamConsole.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/MemoryConsole.h"

namespace quelt {

namespace {

// The streams as a test sees them: every hand-over of the report is one
// entry of `written`; the answers come in the given chunks, one per read.
class ScriptedStreams : public StreamConsole {
 public:
  ScriptedStreams(bool blockreads, std::vector<std::string> chunks,
                  std::size_t writeblock = kWriteBlock)
      : StreamConsole(blockreads, writeblock), chunks_(std::move(chunks)) {}

  std::vector<std::string> written;
  std::vector<std::size_t> asked;  // the size of every read
  const char* writefailure = nullptr;
  const char* readfailure = nullptr;

 protected:
  void WriteOut(std::string_view text) override {
    if (writefailure != nullptr) throw OutputFailed(writefailure);
    written.emplace_back(text);
  }
  std::size_t ReadIn(char* data, std::size_t size) override {
    asked.push_back(size);
    if (readfailure != nullptr) throw InputFailed(readfailure);
    if (next_ == chunks_.size()) return 0;
    std::string& chunk = chunks_[next_];
    std::size_t n = std::min(size, chunk.size());
    std::memcpy(data, chunk.data(), n);
    chunk.erase(0, n);
    if (chunk.empty()) ++next_;
    return n;
  }

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
};

}  // namespace

TEST(StreamConsole, HandsTheReportOverInFullBlocks) {
  // 9000 lines of 21 bytes ("Fe = 1000.000000 MPa\n" to 9999), 1000 of 22
  // (10000 to 10999) and one text of 100000 bytes: 189000 + 22000 + 100000 =
  // 311000 bytes. With blocks of 262144 bytes (a file or a pipe) that is one
  // block and 48856 bytes for the last flush; with blocks of 65536 (a
  // terminal), four blocks and the same 48856 bytes. The lines run across
  // the block ends, so Print's text goes on into the next block.
  struct Case {
    std::size_t block;
    std::size_t blocks;
  };
  const Case cases[] = {{StreamConsole::kWriteBlock, 1}, {StreamConsole::kTerminalWriteBlock, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    ScriptedStreams con(true, {}, c.block);
    std::string report;
    for (int i = 0; i < 10000; ++i) {
      con.Print("Fe = %lf MPa\n", 1000.0 + i);
      report += "Fe = " + std::to_string(1000 + i) + ".000000 MPa\n";
    }
    const std::string line(100000, 'x');
    con.Write(line);
    report += line;
    ASSERT_EQ(311000u, report.size());
    ASSERT_EQ(c.blocks, con.written.size());
    for (const std::string& block : con.written) EXPECT_EQ(c.block, block.size());
    con.Flush();
    ASSERT_EQ(c.blocks + 1, con.written.size());
    EXPECT_EQ(48856u, con.written.back().size());
    std::string all;
    for (const std::string& block : con.written) all += block;
    EXPECT_EQ(report, all);
    con.Flush();  // nothing pending: nothing handed over
    EXPECT_EQ(c.blocks + 1, con.written.size());
  }
}

TEST(StreamConsole, PrintAndLineOfAnySizeKeepTheReportInOrderAndTheBlocksFull) {
  // Texts, a format and a line longer than the room Print asks for at once,
  // around the end of a terminal's block of 65536 bytes.
  ScriptedStreams con(true, {}, StreamConsole::kTerminalWriteBlock);
  const std::string head(65000, 'h');
  const std::string text(100000, 't');
  const std::string format = std::string(5000, 'f') + "%lf";
  const std::string line(70000, 'l');
  con.Write(head);
  con.Print("<%s|%d>", text.c_str(), -4);
  con.Print(format.c_str(), 2.5);
  con.Line(line.c_str());
  con.Print("%lf\n", 1.0);
  con.Flush();
  const std::string report =
      head + "<" + text + "|-4>" + std::string(5000, 'f') + "2.500000" + line + "\n1.000000\n";
  // 240023 bytes: three full blocks, then the flush.
  ASSERT_EQ(240023u, report.size());
  ASSERT_EQ(4u, con.written.size());
  std::string all;
  for (const std::string& block : con.written) all += block;
  EXPECT_EQ(report, all);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(StreamConsole::kTerminalWriteBlock, con.written[i].size());
  }
}

namespace {

// printf's text of a format, to hold beside Print's.
template <typename... Args>
std::string Snprintf(const char* format, Args... args) {
  char text[4096];
  int size = std::snprintf(text, sizeof text, format, args...);
  return std::string(text, static_cast<std::size_t>(size));
}

// Literal formats, each written where Print is called, so that the compiler
// plans it: texts before, between and after the conversions of every length
// the copying treats in its own way (none, up to 8 bytes from the start of
// the format or from its end, 9 to 16, 17 to 32, 33 to 64, more), formats
// shorter than 8 bytes, every kind of conversion, one to three of them, and
// numbers of the quick, long and exact ways.
struct PlannedCase {
  void (*print)(Console& con);
  std::string (*printf)();
};
const PlannedCase kPlannedCases[] = {
    {[](Console& c) { c.Print("%lf", 7.750576); }, [] { return Snprintf("%lf", 7.750576); }},
    {[](Console& c) { c.Print("x%lf\n", -0.5); }, [] { return Snprintf("x%lf\n", -0.5); }},
    {[](Console& c) { c.Print("W%lfx%lf\n", 310.0, 38.7); },
     [] { return Snprintf("W%lfx%lf\n", 310.0, 38.7); }},
    {[](Console& c) { c.Print("abcdefgh%lf", 2621.637006); },
     [] { return Snprintf("abcdefgh%lf", 2621.637006); }},
    {[](Console& c) { c.Print("%lfabcdefgh", 123456.25); },
     [] { return Snprintf("%lfabcdefgh", 123456.25); }},
    {[](Console& c) { c.Print("%lfabcdefg", 3.0234375); },
     [] { return Snprintf("%lfabcdefg", 3.0234375); }},
    {[](Console& c) { c.Print("abcdefghi%lf12345678901234567", 9.9999996); },
     [] { return Snprintf("abcdefghi%lf12345678901234567", 9.9999996); }},
    {[](Console& c) { c.Print("abcdefghijklmnop%lf0123456789abcdefghijklmnopqrstuv", 1e300); },
     [] { return Snprintf("abcdefghijklmnop%lf0123456789abcdefghijklmnopqrstuv", 1e300); }},
    {[](Console& c) {
       c.Print(
           "Cr (factored axial compressive resistance) = %lf kN, then a tail of "
           "sixty-four bytes, the most of the four moves",
           -9999.9999996);
     },
     [] {
       return Snprintf(
           "Cr (factored axial compressive resistance) = %lf kN, then a tail of "
           "sixty-four bytes, the most of the four moves",
           -9999.9999996);
     }},
    {[](Console& c) {
       c.Print(
           "A head of sixty-five bytes, past the four moves of the short one:%lf"
           "and a tail of sixty-five bytes, past the four moves of short ones",
           0.0000005);
     },
     [] {
       return Snprintf(
           "A head of sixty-five bytes, past the four moves of the short one:%lf"
           "and a tail of sixty-five bytes, past the four moves of short ones",
           0.0000005);
     }},
    {[](Console& c) { c.Print("%lf%lf", 1.0, -1.0); },
     [] { return Snprintf("%lf%lf", 1.0, -1.0); }},
    {[](Console& c) { c.Print("%lf<= a middle of 17 %lf\n", 4.492754, 58.797473); },
     [] { return Snprintf("%lf<= a middle of 17 %lf\n", 4.492754, 58.797473); }},
    {[](Console& c) { c.Print("%lf %lf %lf\n", 1.5, 2.5, 3.5); },
     [] { return Snprintf("%lf %lf %lf\n", 1.5, 2.5, 3.5); }},
    {[](Console& c) { c.Print("shapeclass: %d\n", -2147483647 - 1); },
     [] { return Snprintf("shapeclass: %d\n", -2147483647 - 1); }},
    {[](Console& c) { c.Print("%d%%", 5); }, [] { return Snprintf("%d%%", 5); }},
    {[](Console& c) { c.Print("<%s|%d> %lf", "ab", -4, 0.25); },
     [] { return Snprintf("<%s|%d> %lf", "ab", -4, 0.25); }},
    {[](Console& c) { c.Print("no conversion at all\n"); },
     [] { return Snprintf("%s", "no conversion at all\n"); }},
    {[](Console& c) { c.Line("CLASS CHECK:"); }, [] { return std::string("CLASS CHECK:\n"); }},
    // Formats of a table, planned where it was made: each way of a plan.
    {[](Console& c) { c.Print(FormatText("Iy: %lf x 10^6\nArea: %lf"), 331.0, 43700.0); },
     [] { return Snprintf("Iy: %lf x 10^6\nArea: %lf", 331.0, 43700.0); }},
    {[](Console& c) { c.Print(FormatText("Cr = %lf kN\n\n"), 13187.966538); },
     [] { return Snprintf("Cr = %lf kN\n\n", 13187.966538); }},
    {[](Console& c) { c.Print(FormatText("%lf %lf %lf\n"), 1.5, -2.5, 1e300); },
     [] { return Snprintf("%lf %lf %lf\n", 1.5, -2.5, 1e300); }},
    {[](Console& c) { c.Print(FormatText("class %d, %s%%\n"), 3, "within"); },
     [] { return Snprintf("class %d, %s%%\n", 3, "within"); }},
    {[](Console& c) { c.Print(FormatText("%lf|%lf|%lf|%lf\n"), 1.0, 2.0, 3.0, 4.0); },
     [] { return Snprintf("%lf|%lf|%lf|%lf\n", 1.0, 2.0, 3.0, 4.0); }},
};

}  // namespace

TEST(StreamConsole, PlannedFormatsPrintWhatPrintfGivesWithAndWithoutRoom) {
  // Without room of its own (a MemoryConsole), and in a stream whose room
  // runs out at every block's end: the cases again and again, over several
  // blocks, reach each end at another place of another case.
  std::string expected;
  for (const PlannedCase& c : kPlannedCases) expected += c.printf();
  for (const PlannedCase& c : kPlannedCases) {
    MemoryConsole con("");
    c.print(con);
    EXPECT_EQ(c.printf(), con.output());
  }
  ScriptedStreams con(true, {}, StreamConsole::kTerminalWriteBlock);
  std::string report;
  while (report.size() < 4 * StreamConsole::kTerminalWriteBlock) {
    for (const PlannedCase& c : kPlannedCases) c.print(con);
    report += expected;
    con.Write("|");  // moves the next round one byte on
    report += "|";
  }
  con.Flush();
  std::string all;
  for (const std::string& block : con.written) all += block;
  ASSERT_EQ(report.size(), all.size());
  EXPECT_TRUE(report == all);  // whole reports of 256 KiB are not worth printing
}

TEST(StreamConsole, FlushesThePendingReportOnlyBeforeWaitingForInput) {
  // Two answers arrive in one read: the prompt of the second needs no flush,
  // because its answer is already there.
  ScriptedStreams con(true, {"150 3500\n", "4"});
  con.Write("Cf:");
  EXPECT_EQ('1', con.ReadByte());
  EXPECT_EQ((std::vector<std::string>{"Cf:"}), con.written);
  con.Write("L:");
  std::string rest;
  for (int i = 0; i < 8; ++i) rest.push_back(static_cast<char>(con.ReadByte()));
  EXPECT_EQ("50 3500\n", rest);
  EXPECT_EQ(1u, con.written.size());
  // The block is used up: "L:" goes out before the next read.
  EXPECT_EQ('4', con.ReadByte());
  EXPECT_EQ((std::vector<std::string>{"Cf:", "L:"}), con.written);
  EXPECT_EQ(EOF, con.ReadByte());
  EXPECT_EQ(EOF, con.ReadByte());
  EXPECT_EQ((std::vector<std::size_t>(4, StreamConsole::kReadBlock)), con.asked);
}

TEST(StreamConsole, ReadsOneByteAtATimeWhenNotInBlocks) {
  // A terminal: the bytes after the one taken stay with the terminal, where
  // a single-key read finds them.
  ScriptedStreams con(false, {"12\n"});
  EXPECT_EQ('1', con.ReadByte());
  EXPECT_EQ('2', con.ReadByte());
  EXPECT_EQ((std::vector<std::size_t>{1, 1}), con.asked);
}

TEST(StreamConsole, AFailedWriteThrowsWithTheReasonAndLeavesNothingToWriteAgain) {
  ScriptedStreams con(true, {"1\n"});
  con.Write("menu");
  con.writefailure = "No space left on device";
  try {
    con.ReadByte();
    FAIL() << "no OutputFailed";
  } catch (const ConsoleFailed& e) {
    EXPECT_STREQ("cannot write the report: No space left on device", e.what());
  }
  EXPECT_TRUE(con.asked.empty());  // nothing read after the failure
  con.writefailure = nullptr;
  con.Flush();
  EXPECT_TRUE(con.written.empty());
}

TEST(StreamConsole, AFailedReadThrowsWithTheReason) {
  ScriptedStreams con(true, {});
  con.readfailure = "Is a directory";
  try {
    con.ReadByte();
    FAIL() << "no InputFailed";
  } catch (const ConsoleFailed& e) {
    EXPECT_STREQ("cannot read the answers: Is a directory", e.what());
  }
}

}  // namespace quelt
