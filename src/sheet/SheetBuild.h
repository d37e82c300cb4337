#pragma once

#include <optional>
#include <string>

#include "catalogue/Sections.h"
#include "design/DesignResult.h"
#include "sheet/SheetData.h"

namespace quelt {

/// The calculation sheet of one completed design, from the values it
/// returned and the table it searched; `id` is the schedule's id in a batch.
/// The record (now empty) is taken as before until the console's goes.
SheetData BuildSheet(const DesignResult& result, const SectionTable& sections,
                     const std::optional<std::string>& id);

}  // namespace quelt
