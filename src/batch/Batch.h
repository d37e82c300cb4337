#pragma once

#include "cli/Options.h"
#include "io/ByteSource.h"
#include "sheet/SheetData.h"

namespace quelt {

/// The calculation sheet's title block: the fields typed and the run's rules.
SheetTitle SheetTitleOf(const Options& options);

/// Designs every member of the schedule `options.batch`, read through
/// `read`, and writes its summary row, its report where `options.reports`
/// names a folder, and its sheet with `--html` or `--sheets`. Tells standard
/// error which members do not pass and which rows were not designed, and
/// why. Returns the exit status: 0, or 1 when a row could not be designed;
/// 2, 3 or 64 after one line on standard error when the batch cannot run or
/// read to its end.
int RunBatch(const Options& options, const ReadFn& read = ReadFile);

}  // namespace quelt
