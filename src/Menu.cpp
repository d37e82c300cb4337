#include "Menu.h"

#include <cstdio>

#include "BeamColumnDesign.h"
#include "BeamDesign.h"
#include "ColumnDesign.h"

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

// After every design, however it ended.
void CloseDesign(Console& con) {
  con.Line("\n\n");
  con.Pause();
  con.ClearScreen();
}

}  // namespace

int RunMenu(Console& con) {
  int choice = 0;
  while (choice != '4') {
    DrawMenu(con);
    choice = con.ReadKey();
    switch (choice) {
      case EOF:
        return 0;
      case '1':
        con.Line("\nYOU SELECTED COLUMN DESIGN\n\n");
        ColumnDesign(con);
        CloseDesign(con);
        break;
      case '2':
        con.Line("\nYOU SELECTED BEAM DESIGN\n\n");
        BeamDesign(con);
        CloseDesign(con);
        break;
      case '3':
        con.Line("\nYOU SELECTED BEAM COLUMN DESIGN\n\n");
        BeamColumnDesign(con);
        CloseDesign(con);
        break;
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
