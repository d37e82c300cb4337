#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/Check.h"
#include "sheet/SheetNumbers.h"

namespace quelt {

// One design's part of the calculation sheet, as plain values. Every number
// is written in the sheet's own form (Quantity, Ratio): the report's text of
// it, rounded as a calculation shows it.

struct SheetTitle {  // the page's title block: what was typed, and the run's rules
  std::string project, job, designer, checker, date;  // empty: a line to fill in by hand
  std::string rules;  // "QUELT", "CSA S16-19"
  std::string Fy;     // MPa, in the shortest form that reads back: "350"
};

struct SheetHeading {
  std::string design;             // "Column design"
  std::string rules;              // "QUELT", "CSA S16-19"
  std::string Fy;                 // MPa, in the shortest form that reads back: "350"
  std::optional<std::string> id;  // the schedule's id, in a batch
};

struct SheetInput {  // one answer of the dialogue
  std::string symbol, value, unit;
  std::string meaning;  // what the prompt asks for, in words
};

struct SheetResult {                 // the final block
  std::string designation;           // "W250x73"
  double mass = 0;                   // kg/m
  std::string shapeclass;            // "1" to "4"
  std::string governing;             // the check with the highest ratio: "Cf/Cr", "class 4"
  std::optional<double> ratio;       // none for a class-4 row
  bool passes = false;
  std::vector<std::string> warnings;  // the final block's warnings, in the order printed
};

struct SheetAnswer {  // a question of a refinement and the answer given
  std::string question, answer;
};

struct SheetSweep {      // one pass over the catalogue
  std::string K;         // the K it used
  std::string selected;  // the designation it selected
  // The sweep searched again from the first section because the section it
  // started from did not pass under its K.
  bool restart = false;
  // The framing members and support answers of the refinement that followed
  // the sweep; none after the last sweep and before a restart.
  std::optional<std::vector<SheetAnswer>> refinement;
};

struct SheetPoint {  // one catalogue row of the last sweep, as the chart draws it
  std::string designation;
  double mass = 0;
  std::optional<double> ratio;  // the governing ratio; none for a class-4 row
  bool passes = false;
  bool chosen = false;
};

struct SheetCheck {     // one line of the chosen section's calculation, in report order
  std::string name;     // "Compressive resistance"
  std::string symbols;  // the formula in symbols
  std::string numbers;  // the same formula with the numbers put in
  std::string result;   // with its unit: "2622 kN", the space before the unit one that never breaks
  std::string limit;    // what the result is held against: "≤ 1"; may be empty
  Verdict verdict = Verdict::None;
  // Under CSA S16-19 the clause the check follows; under this program's rules,
  // where the rule differs from the standard, a note naming the README's row.
  std::string reference;
};

struct SheetLighter {  // a section of the last sweep lighter than the chosen one
  std::string designation;
  double mass = 0;
  std::string shapeclass, governing;
  std::optional<double> ratio;  // none for a class-4 row
  std::string reason;                // why it was refused: "class 4", "Cf/Cr above 1"
};

struct SheetDiagram {  // a beam given by its loads: the moment along its span under Mf's loads
  double L = 0;                      // mm
  std::vector<double> x, M;          // mm from the left support (a cantilever's support), kNm
  double Mf = 0, xMf = 0;            // the largest moment and where it is
  std::string combination;           // "1.25 D + 1.5 L"
  bool cantilever = false;
};

struct SheetData {  // everything one design puts on the sheet
  SheetHeading heading;
  std::vector<SheetInput> inputs;
  SheetResult result;
  std::optional<std::vector<SheetSweep>> sweeps;  // none for a design without K
  // Under the own-K search: the framing members asked once, and how the
  // chosen section's K was found ("K of W100x19.3 from its own stiffness:
  // ..."); none otherwise.
  std::optional<std::vector<SheetAnswer>> framing;
  std::optional<std::string> ownK;
  // A named section checked in place of a search ("W310x107 is checked as
  // named, with no search, under K = 1.000000."): no chart and no lighter
  // sections follow.
  std::optional<std::string> checked;
  std::vector<SheetPoint> chart;                  // every row of the last sweep, in table order
  std::vector<SheetCheck> checks;
  std::vector<SheetLighter> lighter;  // sorted by mass
  std::optional<SheetDiagram> diagram;  // a beam given by its loads
};

struct ScheduleEntry {  // one member's row of the schedule page
  std::string name;      // the schedule's id ("row N" without one); the menu's count
  std::string link;      // where its calculation is: "#member-3", "C1.html"
  std::string design;    // "Column design"; for a row not designed, as the row names it
  std::string section, governing;
  std::optional<double> ratio;       // none for a class-4 row or a row not designed
  bool passes = false;
  std::optional<std::string> error;  // why the row was not designed
};

/// The schedule's row of a designed member.
inline ScheduleEntry EntryOf(const SheetData& d, std::string name, std::string link) {
  return ScheduleEntry{std::move(name),        std::move(link),    d.heading.design,
                       d.result.designation,   d.result.governing, d.result.ratio,
                       d.result.passes,        std::nullopt};
}

}  // namespace quelt
