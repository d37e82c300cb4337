/*
 * Checks that the files of one run are told apart by where their paths lead, not by how they are
 * spelled. One test compares the message SameFileRefusal gives for a list of files; the other asks
 * a ReportFolder, built with the run's files, which of them a report name would hit.
 */
#include "cli/RunFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace quelt {

TEST(SameFileRefusal, NamesTheLaterFileAndTheEarlierItIs) {
  TempWorkingDirectory cwd;
  std::ofstream("s.csv") << "id\n";
  std::ofstream("c.csv") << "1\n";
  struct Case {
    std::vector<RunFile> files;
    // Empty: nothing is refused. Otherwise the later file's flag picks the verb, true "cannot
    // write" and false "cannot read", and its path is quoted as given: ./s.csv, not s.csv.
    std::string refusal;
  };
  const Case cases[] = {
      {{{"schedule", "s.csv", false},
        {"catalogue", "c.csv", false},
        {"summary", "out.csv", true},
        {"calculation sheet", "page.html", true}},
       ""},
      {{{"schedule", "s.csv", false}, {"summary", "./s.csv", true}},
       "cannot write the summary: ./s.csv is the schedule"},
      {{{"schedule", "s.csv", false}, {"catalogue", "s.csv", false}},
       "cannot read the catalogue: s.csv is the schedule"},
      {{{"catalogue", "c.csv", false}, {"calculation sheet", "c.csv", true}},
       "cannot write the calculation sheet: c.csv is the catalogue"},
      {{{"summary", "x", true}, {"calculation sheet", "x", true}},  // x not there yet
       "cannot write the calculation sheet: x is the summary"},
      {{{"summary", "-", true}, {"calculation sheet", "-", true}}, ""},  // refused as options
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    EXPECT_EQ(c.refusal, SameFileRefusal(c.files));
  }
}

TEST(ReportFolder, AReportThatIsAFileOfTheRunIsNamed) {
  TempWorkingDirectory cwd;
  // Must exist for out/../sum.txt to pass through a real folder on its way to sum.txt.
  std::filesystem::create_directory("out");
  std::ofstream("s.csv") << "id\n";
  ReportFolder folder(".", {{"schedule", "s.csv", false},
                            {"summary", "out/../sum.txt", true},
                            {"calculation sheet", "out/page.txt", true}});
  struct Case {
    const char* name;
    const char* what;
  };
  const Case cases[] = {
      {"s.csv", "schedule"},   // there already
      {"sum.txt", "summary"},  // not there yet, the same path once resolved
      {"C1.txt", nullptr},
      {"page.txt", nullptr},  // a page in the folder below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunFile* f = folder.Clash(c.name);
    // EXPECT_STREQ takes two null pointers as equal, so a name without a clash needs no branch.
    EXPECT_STREQ(c.what, f == nullptr ? nullptr : f->what);
  }
}

}  // namespace quelt
