#pragma once

#include <stdexcept>
#include <string>

#include "catalogue/Catalogue.h"
#include "console/Console.h"

namespace quelt {

/// Thrown by the menu, after the closing steps of a design that could not
/// run for want of its catalogue, when the answers are not typed at a
/// terminal: the answers after it were meant for that design. what() is the
/// line for standard error.
struct CatalogueRefused : std::runtime_error {
  explicit CatalogueRefused(const std::string& reason)
      : std::runtime_error("cannot design without the catalogue: " + reason) {}
};

/// Draws the menu and runs the chosen designs, each on the table read from
/// `source` at its start, until key 4 or the end of input at the menu.
/// Returns the exit status, 0; throws CatalogueRefused.
int RunMenu(Console& con, const CatalogueSource& source = CatalogueSource());

}  // namespace quelt
