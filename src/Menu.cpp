#include "Menu.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "calc/Classification.h"
#include "catalogue/Catalogue.h"
#include "dialogue/Dialogue.h"
#include "sheet/SheetBuild.h"

namespace quelt {

namespace {

void DrawMenu(Console& con) {
  con.Line("\n      DESIGN SOFTWARE QUELT");
  for (int i = 0; i < 33; ++i) con.Print("*");
  con.Print("\nPRESS 1 FOR COLUMN DESIGN");
  con.Print("\nPRESS 2 FOR BEAM DESIGN");
  con.Print("\nPRESS 3 FOR BEAM-COLUMN DESIGN");
  con.Print("\nPRESS 4 TO EXIT");
  con.Print("\nEnter Your Choice: ");
}

// Why the design cannot run on this table: the named section is not in it,
// or no row is within the limits; "" where it can.
std::string Unfit(const Candidates& candidates, const SectionTable& sections) {
  if (candidates.section) {
    if (!RowOf(sections, *candidates.section)) return NotInCatalogue(*candidates.section, sections);
    return "";
  }
  if (candidates.Limited() && !AnyWithin(sections, candidates)) return NoneWithin(sections);
  return "";
}

// Every design works on a table of its own, read afresh so that an edited
// catalogue takes effect at the next design. The closing steps follow
// however the design ended, also when the catalogue was refused; piped
// answers then end there, as the rest of them belongs to the design that
// could not run. The class blocks of every design of the session are kept
// in `blocks`: a block is written again only where its ratios and limits are
// those it was printed from, whatever the catalogue read.
void RunDesign(Console& con, const MenuSession& session, const DesignKindInfo& kind,
               ClassBlocks& blocks) {
  con.Line(kind.confirmation);
  SectionTable sections;
  std::optional<CatalogueRefusal> refusal = ReadCatalogue(sections, session.catalogue);
  std::string unfit;
  if (!refusal) unfit = Unfit(session.candidates, sections);
  if (refusal) {
    con.Write(refusal->message);
  } else if (!unfit.empty()) {
    con.Print("%s\n", unfit.c_str());
  } else {
    if (session.announced) PrintRules(con, session.rules);
    DesignResult result = AskAndDesign(con, kind.kind, sections, session.rules, &blocks,
                                       session.candidates, session.loads);
    if (session.completed) session.completed(result);
    if (session.sheet) session.sheet(BuildSheet(result, sections, std::nullopt));
  }
  con.Line("\n\n");
  con.Pause();
  if (refusal && !con.Interactive()) throw CatalogueRefused(refusal->reason);
  con.ClearScreen();
}

}  // namespace

int RunMenu(Console& con, const MenuSession& session) {
  int choice = 0;
  ClassBlocks blocks;
  while (choice != '4') {
    DrawMenu(con);
    choice = con.ReadKey();
    if (const DesignKindInfo* kind = KindOfKey(choice)) {
      RunDesign(con, session, *kind, blocks);
      continue;
    }
    switch (choice) {
      case EOF:
        return 0;
      case '4':
        con.Line("\nYOU SELECTED EXIT\n\n");
        break;
      default:
        con.Line("\n\nINVALID SELECTION...Please try again");
        break;
    }
  }
  return 0;
}

}  // namespace quelt
