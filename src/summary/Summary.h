#pragma once

#include <string>

#include "design/DesignResult.h"

namespace quelt {

/// The summary's header line, with its line end.
std::string SummaryHeader();

/// The summary row of a completed design, with its line end.
std::string SummaryRow(const std::string& id, const DesignResult& result);

/// The summary row of a schedule row that could not be designed: `passes`
/// is "error" and `warning` says why.
std::string SummaryErrorRow(const std::string& id, const std::string& design, const Rules& rules,
                            const std::string& reason);

}  // namespace quelt
