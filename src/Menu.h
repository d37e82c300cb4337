#pragma once

#include "console/Console.h"

namespace quelt {

/// Draws the menu and runs the chosen designs until key 4 or the end of
/// input at the menu. Returns the exit status, 0.
int RunMenu(Console& con);

}  // namespace quelt
