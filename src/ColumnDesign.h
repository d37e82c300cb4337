#pragma once

#include "calc/Classification.h"
#include "catalogue/Sections.h"
#include "console/Console.h"
#include "design/DesignResult.h"
#include "design/Inputs.h"
#include "rules/Rules.h"

namespace quelt {

/// Designs the lightest column of `sections` for `in` under `rules`, printing
/// its report, and returns the result; each refinement takes its framing
/// members from `framing`. A search that does not settle within
/// `in.maxsweeps` returns unsettled. The class blocks it prints are kept in
/// `blocks` where given (a batch worker's, kept from member to member), else
/// in its own.
DesignResult ColumnDesign(Console& con, const ColumnInputs& in, const SectionTable& sections,
                          const Rules& rules, FramingSource& framing,
                          ClassBlocks* blocks = nullptr);

}  // namespace quelt
