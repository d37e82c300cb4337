#pragma once

#include <vector>

#include "catalogue/Sections.h"
#include "design/DesignResult.h"
#include "sheet/SheetData.h"

namespace quelt {

// What the sheet writes of a design's inputs: the table of its answers and
// the answers of each refinement.

/// The inputs of `result` in the order the dialogue asks them, with the
/// end condition in the menu's words and the preliminary K where the
/// dialogue gives it.
std::vector<SheetInput> InputsOf(const DesignResult& result);

/// The questions of one refinement of `member` and the answers `a` gave,
/// each framing member by its designation in `sections`.
std::vector<SheetAnswer> AnswersOf(Member member, const FramingAnswers& a,
                                   const SectionTable& sections);

}  // namespace quelt
