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

/// The designation of `s` written short: W310x97, W150x22.5.
std::string Designation(const Section& s);

/// A number in the shortest form that reads back as the same double.
std::string ShortestNumber(double value);

/// `field` as a CSV field: quoted, with its quotes doubled, where it holds a
/// comma, a quote or a line break.
std::string CsvField(const std::string& field);

}  // namespace quelt
