#include "web/PageDesigns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"

namespace quelt {
namespace {

const std::string kHeader = "id,design,Cf,L,Lu,ends,member1,support1,member2\n";

// The form's member as a schedule of one row in `folder`, designed on the
// bundled table named as one's own; its page in `folder`/member.html.
PageMember Design(const TempFolder& folder, const std::string& row,
                  const std::string& catalogue = QUELT_SOURCE_DIR "/Sections.txt") {
  std::string path = (folder.path() / "member.csv").string();
  std::ofstream(path, std::ios::binary) << kHeader << row;
  std::filesystem::remove(folder.path() / "member.html");
  Options options;
  options.catalogue = catalogue;
  return DesignPageMember(path, (folder.path() / "member.html").string(), options);
}

std::string Page(const TempFolder& folder) {
  std::ifstream in(folder.path() / "member.html", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The short sample's column, as the menu answers it: the summary row of a
// menu session, numbered 1, and the menu's page without a schedule's id.
// The values are those of tests/e2e/column_design.out, checked by hand.
TEST(DesignPageMember, DesignsTheFormsMemberAsTheMenuDoes) {
  TempFolder folder("quelt_page_");
  PageMember m = Design(folder, "1,column,2500,3500,8000,4,W310x97,2,W310x60\n");
  EXPECT_EQ("", m.refusal);
  EXPECT_EQ(
      "id,design,rules,Fy_MPa,Cf_kN,Mf_kNm,Vf_kN,L_mm,Lu_mm,K,sweeps,section,mass_kg_m,class,"
      "governing,ratio,passes,warning\n"
      "1,column,quelt,350,2500,,,3500,8000,0.6986976116473963,2,W250x73,73,2,Cf/Cr,"
      "0.9536026514059387,yes,\n",
      m.summary);
  std::string page = Page(folder);
  EXPECT_EQ(0u, page.find("<!DOCTYPE html>"));
  EXPECT_NE(std::string::npos, page.find("<h2>Column design</h2>"));
  EXPECT_NE(std::string::npos, m.report.find("Final Section chosen is: W250.000000x73.000000"));
}

// A refused value names its field and gives the schedule's words after the
// row; a catalogue that cannot be read is the catalogue's refusal.
TEST(DesignPageMember, NamesTheRefusedField) {
  struct Case {
    const char* row;
    const char* column;
    const char* refusal;  // "" : any words
  };
  const Case cases[] = {
      {"1,column,2500,-5,8000,4,W310x97,2,W310x60\n", "L", "Please enter a value greater than 0."},
      {"1,column,abc,3500,8000,4,W310x97,2,W310x60\n", "Cf", ""},
      {"1,column,2500,3500,8000,4,W999x1,2,W310x60\n", "member1", ""},
      {"1,column,2500,3500,8000,4,W310x97,2,W310x61\n", "member2", ""},
  };
  TempFolder folder("quelt_page_");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    PageMember m = Design(folder, c.row);
    EXPECT_EQ(c.column, m.column);
    EXPECT_NE("", m.refusal);
    if (*c.refusal != '\0') {
      EXPECT_EQ(c.refusal, m.refusal);
    }
    EXPECT_EQ("", m.summary);
    EXPECT_EQ("", Page(folder));  // no page written
  }
  // A header and no row designs nothing.
  PageMember none = Design(folder, "");
  EXPECT_EQ("the form holds no member", none.refusal);
  EXPECT_EQ("", none.summary);
  PageMember m = Design(folder, "1,column,2500,3500,8000,4,W310x97,2,W310x60\n",
                        (folder.path() / "none.csv").string());
  EXPECT_EQ("catalogue", m.column);
  EXPECT_NE(std::string::npos, m.refusal.find("none.csv")) << m.refusal;
  EXPECT_EQ("", m.summary);
}

}  // namespace
}  // namespace quelt
