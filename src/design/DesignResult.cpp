/*
 * Names each kind of design and derives the final block's warnings from the evaluation kept in the
 * iteration result.
 */
#include "design/DesignResult.h"

namespace quelt {

const char* DesignName(DesignKind kind) {
  switch (kind) {
    case DesignKind::Column: return "column";
    case DesignKind::Beam: return "beam";
    case DesignKind::BeamColumn: break;
  }
  return "beam-column";
}

FinalWarnings Warnings(const DesignResult& result) {
  const RowCheck& final = result.iteration.final;
  FinalWarnings w;
  w.class4 = final.ClassRefused();
  // A refused class counts as a failure too, so both flags are then set.
  w.fails = !(final.passes && !final.ClassRefused()) || final.reportedfail;
  return w;
}

}  // namespace quelt
