#include "Menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "TestCatalogue.h"
#include "console/MemoryConsole.h"

namespace quelt {

namespace {

const std::string kMenu =
    "\n      DESIGN SOFTWARE QUELT\n"
    "*********************************"  // 33
    "\nPRESS 1 FOR COLUMN DESIGN"
    "\nPRESS 2 FOR BEAM DESIGN"
    "\nPRESS 3 FOR BEAM-COLUMN DESIGN"
    "\nPRESS 4 TO EXIT"
    "\nEnter Your Choice: ";
const std::string kExit = "4\nYOU SELECTED EXIT\n\n\n";
const std::string kInvalid = "\n\nINVALID SELECTION...Please try again\n";
const std::string kClosing = "\n\n\nPress any key to continue . . . \n";

void WriteCatalogue(const SectionTable& sections) {
  std::ofstream file("Sections.txt");
  for (const Section& s : sections) {
    file << s.nominaldepth << ' ' << s.mass << ' ' << s.A << ' ' << s.Ix << ' ' << s.Sx << ' '
         << s.Zx << ' ' << s.Iy << ' ' << s.J << ' ' << s.Cw << ' ' << s.d << ' ' << s.b << ' '
         << s.t << ' ' << s.w << ' ' << s.h << '\n';
  }
}

// Answers typed at a terminal: the piped behaviour of MemoryConsole except
// for the answer to Interactive().
class TypedConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  bool Interactive() const override { return true; }
};

struct Design {
  char key;
  const char* selected;
};
const Design kDesigns[] = {
    {'1', "\nYOU SELECTED COLUMN DESIGN\n\n\n"},
    {'2', "\nYOU SELECTED BEAM DESIGN\n\n\n"},
    {'3', "\nYOU SELECTED BEAM COLUMN DESIGN\n\n\n"},  // no hyphen here
};

}  // namespace

TEST(RunMenu, ExitsOnKey4WithoutAPause) {
  MemoryConsole con("4\n1");
  EXPECT_EQ(0, RunMenu(con));
  EXPECT_EQ(kMenu + kExit, con.output());
  EXPECT_EQ("\n1", con.rest());  // nothing read after the exit key
}

TEST(RunMenu, RedrawsTheMenuAtOnceAfterAnInvalidKey) {
  struct Case {
    const char* input;
    std::string output;
  };
  const Case cases[] = {
      {"x4", kMenu + "x" + kInvalid + kMenu + kExit},
      {"54", kMenu + "5" + kInvalid + kMenu + kExit},
      {"04", kMenu + "0" + kInvalid + kMenu + kExit},
      {"x 5\n4", kMenu + "x" + kInvalid + kMenu + "5" + kInvalid + kMenu + kExit},
      {"\n\n 4", kMenu + kExit},  // Enter is only white space before a key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    EXPECT_EQ(0, RunMenu(con));
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(RunMenu, EndOfInputAtTheMenuEndsQuietlyWithStatus0) {
  struct Case {
    const char* input;
    std::string output;
  };
  const Case cases[] = {
      {"", kMenu},
      {" \n", kMenu},
      {"x", kMenu + "x" + kInvalid + kMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryConsole con(c.input);
    EXPECT_EQ(0, RunMenu(con));
    EXPECT_EQ(c.output, con.output());
  }
}

TEST(RunMenu, AtATerminalClosesADesignWhoseCatalogueIsMissingAndShowsTheMenuAgain) {
  TempWorkingDirectory dir;
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(d.key);
    TypedConsole con(std::string(1, d.key) + "4");
    EXPECT_EQ(0, RunMenu(con));
    EXPECT_EQ(kMenu + d.key + d.selected + "Can't find the Sections file called Sections" +
                  kClosing + kMenu + kExit,
              con.output());
  }
}

TEST(RunMenu, AtATerminalClosesADesignWhoseCatalogueIsShort) {
  TempWorkingDirectory dir;
  std::ofstream("Sections.txt") << "310 95 12000\n";
  TypedConsole con("2");
  EXPECT_EQ(0, RunMenu(con));  // input ends at the next menu
  EXPECT_EQ(kMenu + "2" + kDesigns[1].selected +
                "Sections.txt holds only 3 of the 2842 numbers needed" + kClosing + kMenu,
            con.output());
}

TEST(RunMenu, PipedAnswersEndAfterTheClosingStepsOfADesignWithoutItsCatalogue) {
  // The answers after the key were meant for the design: none of them may
  // become a menu key ("300" would start a beam-column design).
  TempWorkingDirectory dir;
  const std::string folder = std::filesystem::current_path().string();
  struct Case {
    const char* catalogue;  // nullptr: no file
    const char* message;
    std::string reason;
  };
  const Case cases[] = {
      {nullptr, "Can't find the Sections file called Sections",
       "Sections.txt in " + folder + ": No such file or directory"},
      {"310 95 12000\n", "Sections.txt holds only 3 of the 2842 numbers needed",
       "Sections.txt holds only 3 of the 2842 numbers needed"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("Sections.txt");
    if (c.catalogue != nullptr) std::ofstream("Sections.txt") << c.catalogue;
    for (const Design& d : kDesigns) {
      SCOPED_TRACE(testing::Message() << c.message << ", key " << d.key);
      MemoryConsole con(std::string(1, d.key) + "\n300\n6000\n3500\n4\n");
      try {
        RunMenu(con);
        ADD_FAILURE() << "no CatalogueRefused";
      } catch (const CatalogueRefused& e) {
        EXPECT_EQ("cannot design without the catalogue: " + c.reason, e.what());
      }
      EXPECT_EQ(kMenu + d.key + d.selected + c.message + kClosing, con.output());
      EXPECT_EQ("\n300\n6000\n3500\n4\n", con.rest());
    }
  }
}

TEST(RunMenu, LetsInputEndedOutOfADesign) {
  TempWorkingDirectory dir;
  WriteCatalogue(TestCatalogue());
  const char* inputs[] = {"", "\n", "\n100\n"};  // after the key: nothing, Enter, one answer
  for (const Design& d : kDesigns) {
    for (const char* after : inputs) {
      SCOPED_TRACE(testing::Message() << d.key << " then '" << after << "'");
      MemoryConsole con(std::string(1, d.key) + after);
      EXPECT_THROW(RunMenu(con), InputEnded);
      const std::string start = kMenu + d.key + d.selected;
      EXPECT_EQ(start, con.output().substr(0, start.size()));
      EXPECT_EQ(std::string::npos, con.output().find("Press any key"));
    }
  }
}

}  // namespace quelt
