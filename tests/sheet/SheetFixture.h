#pragma once

#include <string>
#include <vector>

#include "sheet/SheetData.h"

namespace quelt {

// Small pages for the writer's tests: a column with K, restarts and
// refinements, and a beam without K whose chosen section fails. Texts that
// come from a schedule or a catalogue hold markup characters, which must
// appear on the page as text.

/// A designation that would be markup if it were pasted into the page.
inline const char* HostileDesignation() { return "W310x97<script>alert(\"x\")</script>"; }
/// A schedule id with every character that ends a text or an attribute.
inline const char* HostileId() { return "C-1 <b>&amp;\"quoted\" 'single'</b>"; }

/// `count` rows from 13 kg/m up, each with a ratio that falls with its mass;
/// every fifth row is class 4, the row at `chosen` is the chosen one, and
/// the lightest row has a ratio above 2.
/// A title block with a project that would end a CSS string, a job that
/// would be markup, no checker and no date.
inline SheetTitle FixtureTitle() {
  return SheetTitle{"Tower \"B\"; } body { display: none", "J-12 <b>", "A. Engineer", "", "",
                    "QUELT", "350"};
}

inline std::vector<SheetPoint> FixturePoints(int count, int chosen) {
  std::vector<SheetPoint> points;
  for (int i = 0; i < count; ++i) {
    double mass = 13 + 3.5 * i;
    double ratio = 40.0 / mass;  // 3.08 at 13 kg/m, 1 at 40 kg/m
    SheetPoint p;
    std::string short_mass = std::to_string(mass);
    short_mass.resize(short_mass.find('.') + 2);  // one decimal: 13.0, 16.5
    p.designation = "W" + std::to_string(150 + 10 * i) + "x" + short_mass;
    p.mass = mass;
    if (i % 5 != 4) p.ratio = ratio;
    p.passes = p.ratio && ratio <= 1;
    p.chosen = i == chosen;
    points.push_back(p);
  }
  return points;
}

/// The lighter rows of `points`, as a design would list them, in table order.
inline std::vector<SheetLighter> FixtureLighter(const std::vector<SheetPoint>& points,
                                                double chosenmass) {
  std::vector<SheetLighter> lighter;
  for (const SheetPoint& p : points) {
    if (!(p.mass < chosenmass)) continue;
    if (p.ratio) {
      lighter.push_back({p.designation, p.mass, "1", "Cf/Cr", p.ratio, "Cf/Cr above 1"});
    } else {
      lighter.push_back({p.designation, p.mass, "4", "class 4", std::nullopt, "class 4"});
    }
  }
  return lighter;
}

inline SheetData ColumnFixture() {
  SheetData d;
  d.heading = {"Column design", "QUELT", "350", HostileId()};
  d.inputs = {
      {"Cf", "2500", "kN", "Max compressive axial force the column has to carry"},
      {"L", "3500", "mm", "Length of the column to be designed"},
      {"Lu", "8000", "mm", "Unsupported length of the beams around the column"},
      {"ends", "4", "", "Both ends fixed, not connected to the ground"},
  };
  d.chart = FixturePoints(40, 12);
  d.chart[0].designation = HostileDesignation();
  const SheetPoint& chosen = d.chart[12];
  d.result = {chosen.designation, chosen.mass, "2", "Cf/Cr", chosen.ratio, true, {}};
  d.sweeps = std::vector<SheetSweep>{
      {"0.650", "W250x73", false,
       std::vector<SheetAnswer>{{"upper beam", HostileDesignation()},
                                {"one end not supported", "2 (no)"},
                                {"lower beam", "W310x60"},
                                {"one end not supported", "2 (no)"}}},
      {"0.699", "W250x67", false, std::nullopt},
      {"0.699", "W250x73", true, std::nullopt},
  };
  d.checks = {
      {"Flange class", "b / 2t", "254 / (2 \xC3\x97 14.2)", "8.944",
       "\xE2\x89\xA4 9.087 (class 2)", Verdict::Ok, "README: Classification of columns"},
      {"Slenderness", "K L / r", "0.699 \xC3\x97 3500 / 64.71", "37.79", "< 200",
       Verdict::Ok, ""},
      {"Elastic buckling stress", "Fe = \xCF\x80\xC2\xB2 E / (KL/r)\xC2\xB2",
       "3.142\xC2\xB2 \xC3\x97 200000 / 37.79\xC2\xB2", "1382\xC2\xA0MPa", "",
       Verdict::None, ""},
      {"Compressive resistance", "Cr = \xCF\x86 A Fy (1 + \xCE\xBB^2n)^(-1/n)",
       "0.9 \xC3\x97 9290 \xC3\x97 350 \xC3\x97 ...", "2622\xC2\xA0kN",
       "> Cf = 2500 kN", Verdict::Ok, ""},
  };
  d.lighter = FixtureLighter(d.chart, chosen.mass);
  return d;
}

inline SheetData BeamFixture() {
  SheetData d;
  d.heading = {"Beam design", "CSA S16-19", "345", std::string("B-2")};
  d.inputs = {
      {"Mf", "96", "kNm", "Max factored moment applied on the beam"},
      {"L", "7500", "mm", "Unsupported length of the beam to be designed"},
  };
  d.chart = FixturePoints(8, 2);
  // The chosen row fails: no row passes.
  for (SheetPoint& p : d.chart) p.passes = false;
  const SheetPoint& chosen = d.chart[2];
  d.result = {chosen.designation,
              chosen.mass,
              "1",
              "Mf/Mr",
              chosen.ratio,
              false,
              {"Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!"}};
  d.checks = {
      {"Moment resistance", "Mr = 1.15 Mr0 (1 - 0.28 Mr0 / Mu)", "1.15 \xC3\x97 ...",
       "80\xC2\xA0kNm", "> Mf = 96 kNm", Verdict::Fail, "13.6"},
  };
  d.lighter = FixtureLighter(d.chart, chosen.mass);
  return d;
}

}  // namespace quelt
