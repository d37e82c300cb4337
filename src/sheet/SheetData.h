#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calc/Check.h"
#include "console/Format.h"

namespace quelt {

// One design's part of the calculation sheet, as plain values. Every number
// is written as the report's own "%lf" text of it (Fixed), so the sheet shows
// the digits the report prints, character for character.

/// What the page shows where it has no number: a class-4 row's ratio, or a
/// value that could not be computed. An em dash.
inline constexpr char kNoValue[] = "\xE2\x80\x94";

/// The "%lf" text of `value`, exactly as the report prints it; kNoValue for
/// a value that is not a finite number, such as the 0/0 of a class-4 row's
/// moment ratio when Mf is 0, or a stress that overflowed.
inline std::string Fixed(double value) {
  if (!std::isfinite(value)) return kNoValue;
  char text[kLongestFixed];
  return std::string(text, FormatFixed(text, value));
}

/// A constant of a formula in the shortest fixed notation that reads back:
/// 0.9, 350, 200000, 3.141593.
inline std::string Constant(double value) {
  char text[kLongestFixed];
  return std::string(text,
                     std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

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
  std::string result;   // with its unit: "2621.637006 kN"
  std::string limit;    // what the result is held against: "> Cf = 2500.000000 kN"; may be empty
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

}  // namespace quelt
