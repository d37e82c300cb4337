#include "Menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestCatalogue.h"
#include "TestText.h"
#include "console/MemoryConsole.h"
#include "summary/Summary.h"
#include "text/Numbers.h"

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

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(RunMenu, GivesEveryTranscriptOnTheShippedCatalogueNamedInEitherFormat) {
  // The transcripts were written on Sections.txt of the working directory.
  const char* transcripts[] = {"column_design", "beam_design", "beam_column_braced",
                               "beam_column_unbraced"};
  const std::string e2e = ProjectFile("tests/e2e/");
  if (!std::ifstream(e2e + "column_design.in")) GTEST_SKIP() << "no transcripts at " << e2e;
  TempWorkingDirectory dir;  // holding no Sections.txt
  for (const char* file : {"w-sections.csv", "Sections.txt"}) {
    for (const char* name : transcripts) {
      SCOPED_TRACE(testing::Message() << name << " on " << file);
      MemoryConsole con(FileText(e2e + name + ".in"));
      MenuSession session;
      session.catalogue = CatalogueSource{ProjectFile(file), true};
      EXPECT_EQ(0, RunMenu(con, session));
      EXPECT_TRUE(con.output() == FileText(e2e + name + ".out"));
    }
  }
}

TEST(RunMenu, RecordsTheCalculationSheetWithoutChangingTheReport) {
  // Every transcript under both rule sets, with a sheet asked for: the report
  // stays byte for byte the transcript, one sheet is recorded, and it names
  // the section the final block chose.
  struct Case {
    const char* name;
    Rules rules;
    bool announced;  // the transcripts under the standard's rules name them
  };
  Rules s16 = S16Rules(345);
  const Case cases[] = {
      {"column_design", Rules{}, false},      {"beam_design", Rules{}, false},
      {"beam_column_braced", Rules{}, false}, {"beam_column_unbraced", Rules{}, false},
      {"s16/column_design", s16, true},       {"s16/beam_design", s16, true},
      {"s16/beam_column_braced", s16, true},  {"s16/beam_column_unbraced", s16, true}};
  const std::string e2e = ProjectFile("tests/e2e/");
  if (!std::ifstream(e2e + "column_design.in")) GTEST_SKIP() << "no transcripts at " << e2e;
  TempWorkingDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole con(FileText(e2e + c.name + ".in"));
    std::vector<SheetData> sheets;
    MenuSession session{{ProjectFile("Sections.txt"), true}, c.rules, c.announced, {}, {}};
    session.sheet = [&](const SheetData& d) { sheets.push_back(d); };
    EXPECT_EQ(0, RunMenu(con, session));
    std::string out = FileText(e2e + c.name + ".out");
    EXPECT_TRUE(con.output() == out);
    ASSERT_EQ(1u, sheets.size());
    // W310x97 in the final block's line: W310.000000x97.000000.
    const SheetResult& r = sheets[0].result;
    std::string depth = r.designation.substr(1, r.designation.find('x') - 1);
    EXPECT_EQ("W" + depth + "x" + ShortestNumber(r.mass), r.designation);
    EXPECT_NE(std::string::npos, out.find("Final Section chosen is: W" + std::to_string(std::stod(depth)) +
                                          "x" + std::to_string(r.mass) + "\n"));
    EXPECT_FALSE(sheets[0].checks.empty());
  }
}

TEST(RunMenu, DesignsOnANamedTableOfThreeRows) {
  // The column of column_design.in on three rows of the shipped catalogue:
  // W310x97, W310x60 and W250x73. Cf 2500 kN, L 3500 mm, both ends fixed.
  // W310x60 never passes: its squash load 0.9 x 7550 x 350 / 1000 =
  // 2378.25 kN is below 2500 kN. W310x97 passes (A 12300, r = 76.72 mm,
  // KL/r under 32) but W250x73 passes lighter: Cr 2669.834710 kN under
  // K 0.65 and, after the refinement with the beams W310x97 and W310x60
  // (K 0.698698, both worked out in tests/e2e/README.md), 2621.637006 kN.
  TempWorkingDirectory dir;
  std::ofstream("three.csv")
      << "designation,nominaldepth,mass,A,Ix,Sx,Zx,Iy,J,Cw,d,b,t,w,h\n"
         "W310x97,310,97,12300,222,1440,1590,72.4,907,1550,307,305,15.4,9.91,276.2\n"
         "W310x60,310,60,7550,128,844,934,18.4,377,387,302,203,13.1,7.49,275.8\n"
         "W250x73,250,73,9290,113,895,990,38.9,579,556,254,254,14.2,8.64,225.6\n";
  MemoryConsole con("1\n2500\n3500\n8000\n4\n310\n97\n2\n310\n60\n4\n");
  MenuSession session;
  session.catalogue = CatalogueSource{"three.csv", true};
  EXPECT_EQ(0, RunMenu(con, session));
  const std::string& out = con.output();
  std::string sequence;
  for (std::size_t at = out.find("Section selected = "); at != std::string::npos;
       at = out.find("Section selected = ", at + 1)) {
    sequence += out.substr(at + 19, out.find('\n', at) - at - 19) + ";";
  }
  EXPECT_EQ("W310.000000x97.000000;W310.000000x97.000000;W250.000000x73.000000;"
            "W250.000000x73.000000;W250.000000x73.000000;W250.000000x73.000000;",
            sequence);
  EXPECT_NE(std::string::npos, out.find("K = 0.698698"));
  const std::string final = out.substr(out.find("\n\nFinal Section chosen is: "));
  EXPECT_EQ(0u, final.find("\n\nFinal Section chosen is: W250.000000x73.000000\n"));
  EXPECT_NE(std::string::npos,
            final.find("Cr (factored axial compressive resistance) = 2621.637006 kN"));
  EXPECT_EQ(std::string::npos, final.find("Warning"));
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

TEST(RunMenu, NamesTheRulesBeforeTheFirstQuestionWhenAnnounced) {
  // A Cf no row carries ends the design all the same; under the own-K search
  // end condition 1 asks no framing members.
  TempWorkingDirectory dir;
  std::ofstream("one.csv")
      << "designation,nominaldepth,mass,A,Ix,Sx,Zx,Iy,J,Cw,d,b,t,w,h\n"
         "W250x73,250,73,9290,113,895,990,38.9,579,556,254,254,14.2,8.64,225.6\n";
  const std::string answers = "1\n1e9\n3000\n4000\n1\n\n4\n";
  MemoryConsole con(answers);
  MenuSession session;
  session.catalogue = CatalogueSource{"one.csv", true};
  session.rules = S16Rules(345);
  session.announced = true;
  EXPECT_EQ(0, RunMenu(con, session));
  EXPECT_NE(std::string::npos,
            con.output().find("YOU SELECTED COLUMN DESIGN\n\n\nRules: CSA S16-19, Fy = 345 MPa\n"
                              "Enter Cf (kN - Max Compressive axial force the column has to "
                              "carry):"));
  EXPECT_EQ(1, Count(con.output(), "Rules:"));
  MemoryConsole quiet(answers);
  session.announced = false;
  EXPECT_EQ(0, RunMenu(quiet, session));
  EXPECT_EQ(std::string::npos, quiet.output().find("Rules:"));
  EXPECT_NE(std::string::npos, quiet.output().find("YOU SELECTED COLUMN DESIGN\n\n\nEnter Cf"));
}

}  // namespace quelt
