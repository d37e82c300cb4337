#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "catalogue/Catalogue.h"
#include "console/Console.h"
#include "design/DesignResult.h"
#include "rules/Rules.h"
#include "sheet/SheetData.h"

namespace quelt {

/// Thrown by the menu, after the closing steps of a design that could not
/// run for want of its catalogue, when the answers are not typed at a
/// terminal: the answers after it were meant for that design. what() is the
/// line for standard error.
struct CatalogueRefused : std::runtime_error {
  explicit CatalogueRefused(const std::string& reason)
      : std::runtime_error("cannot design without the catalogue: " + reason) {}
};

/// What a menu session brings to every design it runs.
struct MenuSession {
  CatalogueSource catalogue;
  Rules rules;
  /// Each design's report names the rules after "YOU SELECTED ..." (given
  /// --rules or --fy).
  bool announced = false;
  /// Called with the result of each completed design (none: nothing is
  /// recorded); may throw FileFailed.
  std::function<void(const DesignResult&)> completed;
  /// Called after `completed` with the calculation sheet of each completed
  /// design (none: no sheet is recorded); may throw FileFailed.
  std::function<void(const SheetData&)> sheet;
  /// Whether a beam is given by its loads, and the deflection limits.
  LoadSettings loads = LoadSettings{};
  /// The section every design checks, or the limits of every search.
  Candidates candidates = {};
};

/// Draws the menu and runs the chosen designs, each on the table read from
/// the session's catalogue at its start, until key 4 or the end of input at
/// the menu. Returns the exit status, 0; throws CatalogueRefused.
int RunMenu(Console& con, const MenuSession& session = MenuSession{});

}  // namespace quelt
