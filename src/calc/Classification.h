#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "catalogue/Sections.h"
#include "calc/Check.h"
#include "console/BlockConsole.h"
#include "console/Console.h"

namespace quelt {

struct ClassLimits {  // upper width-to-thickness ratios of classes 1, 2 and 3
  double flange[3];
  double web[3];
};

struct ShapeClass {
  int flangeclass, webclass, shapeclass;
};

/// This program's limits of a column or beam: flange 145, 170 and 340, web
/// 1100, 1700 and 1900 over the root of `Fy`.
ClassLimits ColumnBeamLimits(double Fy);
/// The flexural limits of a section without axial load: flange 145, 170 and
/// 200, web 1100, 1700 and 1900 over the root of `Fy`.
ClassLimits FlexuralLimits(double Fy);
/// The limits of a section in axial compression: flange 200 and web 670 over
/// the root of `Fy`. An element is within them (class 3) or class 4.
ClassLimits AxialLimits(double Fy);
/// The beam-column limits of row `s` at yield strength `Fy`: flange 145, 170
/// and 200 over its root, web 1100, 1700 and 1900 over its root, falling as
/// Cf nears the axial yield resistance phi A Fy of the row.
ClassLimits BeamColumnLimits(const Section& s, double Cf, double Fy);

/// Prints the class block of row `s` against `limits`; returns its classes.
ShapeClass ClassCheck(Console& con, const Section& s, const ClassLimits& limits);
/// The classes ClassCheck returns, printing nothing.
ShapeClass ClassOf(const Section& s, const ClassLimits& limits);

/// The class blocks of one catalogue row as printed, each with the ratios
/// and limits it was printed from, and the classes they gave.
struct KeptRow;
class ClassBlocks;

/// Where the class blocks of one catalogue row are kept: its index in the
/// ClassBlocks of a design or of a batch's worker.
struct RowBlocks {
  ClassBlocks* blocks;
  std::size_t row;
};

/// The class blocks a design prints, kept by row index: a row's block is the
/// same text at every sweep of a design, and in every design of the same
/// limits on the same catalogue, so it is formatted once and written again
/// from here. A design keeps one for its own sweeps; the menu keeps one for
/// the designs of its session, and a batch one for each of its workers, for
/// all the members that worker designs.
class ClassBlocks {
 public:
  ClassBlocks();
  ~ClassBlocks();
  ClassBlocks(ClassBlocks&&) noexcept;
  ClassBlocks& operator=(ClassBlocks&&) noexcept;

  /// Where the blocks of row `row` of the catalogue are kept.
  RowBlocks Row(std::size_t row) { return RowBlocks{this, row}; }
  /// The blocks kept of row `row`, made where none are: found here at every
  /// row a design evaluates once the first sweep has made them.
  KeptRow& Kept(std::size_t row) {
    if (row < rows_.size() && rows_[row]) return *rows_[row];
    return Make(row);
  }

 private:
  KeptRow& Make(std::size_t row);

  std::vector<std::unique_ptr<KeptRow>> rows_;
  // Where a block to keep is printed, made with the first row.
  std::unique_ptr<BlockConsole> printer_;
};

// The form of an element's check that a class-4 column carries on its
// effective area, cut to its effective width rather than refused.
constexpr int kCarriedOnEffectiveArea = 1;

/// ClassCheck of row `s`, written from the blocks kept of it in `kept` where
/// one was printed from the same ratios and limits, and kept there if not.
/// A console whose report nobody reads takes ClassOf, and keeps nothing.
/// Where `checks` keeps the evaluation's checks, the block is printed anew
/// and its two element checks added.
ShapeClass ClassCheck(Console& con, const Section& s, const ClassLimits& limits, RowBlocks kept,
                      CheckList* checks = nullptr);

}  // namespace quelt
