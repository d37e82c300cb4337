#pragma once

#include "cli/Options.h"

namespace quelt {

/// Designs every member of the schedule `options.batch` and writes its
/// summary row, and its report where `options.reports` names a folder.
/// Returns the exit status: 0, or 1 when a row could not be designed; 2, 3
/// or 64 after one line on standard error when the batch cannot run.
int RunBatch(const Options& options);

}  // namespace quelt
