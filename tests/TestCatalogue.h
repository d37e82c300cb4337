#pragma once

#include <string>

#include "catalogue/Sections.h"

namespace quelt {

/// An ordinary W310x95-like section in file units: flange ratio 10 (class 3),
/// web ratio 27 (class 1).
inline Section OrdinarySection() {
  //        depth mass  A      Ix   Sx    Zx    Iy  J    Cw    d    b    t   w   h
  return Section{310, 95, 12000, 200, 1300, 1450, 70, 900, 1500, 310, 300, 15, 10, 270};
}

/// `s` under another designation.
inline Section Renamed(Section s, double nominaldepth, double mass) {
  s.nominaldepth = nominaldepth;
  s.mass = mass;
  return s;
}

/// 203 copies of one ordinary section, as many rows as the bundled
/// catalogue; a test overwrites the rows it is about.
inline SectionTable TestCatalogue() { return SectionTable(kRows, OrdinarySection()); }

/// The path of a file at the top of the source tree (Sections.txt,
/// tests/e2e/column_design.out). The build names the tree's folder, whole:
/// a tree found from this file's own name would be relative wherever the
/// compiler is given relative names, and lost once a test changes folder.
inline std::string ProjectFile(const std::string& name) {
  return std::string(QUELT_SOURCE_DIR) + "/" + name;
}

}  // namespace quelt
