#pragma once

#include <functional>

#include "console/Console.h"
#include "design/DesignResult.h"
#include "rules/Rules.h"
#include "sheet/SheetData.h"

namespace quelt {

/// What a menu session brings to every design it runs.
struct MenuSession {
  Rules rules;
  /// Called with the result of each completed design (none: nothing is
  /// recorded); may throw FileFailed.
  std::function<void(const DesignResult&)> completed;
  /// Called after `completed` with the calculation sheet of each completed
  /// design (none: no sheet is recorded); may throw FileFailed.
  std::function<void(const SheetData&)> sheet;
};

/// Draws the menu and runs the chosen designs until key 4 or the end of
/// input at the menu. Returns the exit status, 0.
int RunMenu(Console& con, const MenuSession& session = MenuSession{});

}  // namespace quelt
