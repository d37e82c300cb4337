#include "console/StreamConsole.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
