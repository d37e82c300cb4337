#pragma once

#include <string>

#include "design/DesignResult.h"

namespace quelt {

// With `loads` (a run whose beams may be given by their loads) a summary
// ends in three more columns: Mf_from_loads, deflection_live_mm and
// deflection_total_mm, empty for a design not given by its loads.

/// The summary's header line, with its line end.
std::string SummaryHeader(bool loads = false);

/// The summary row of a completed design, with its line end.
std::string SummaryRow(const std::string& id, const DesignResult& result, bool loads = false);

/// The summary row of a schedule row that could not be designed: `passes`
/// is "error" and `warning` says why.
std::string SummaryErrorRow(const std::string& id, const std::string& design, const Rules& rules,
                            const std::string& reason, bool loads = false);

}  // namespace quelt
