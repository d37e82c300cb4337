#pragma once

#include <optional>
#include <variant>

#include "calc/EffectiveLength.h"
#include "calc/Flexure.h"
#include "calc/Loads.h"
#include "catalogue/Candidates.h"

namespace quelt {

// Each design's inputs also bound its search: `maxsweeps` sweeps at most
// (0: no bound, as at the menu), after which it returns unsettled. A batch
// bounds it so that it always ends. `candidates` names the section to check
// in place of a search, or the limits of the search.

struct ColumnInputs {  // what a column design reads
  double Cf = 0;      // kN
  double L = 0, Lu = 0;  // mm
  int ends = 0;       // the end condition, 1 to 4
  int maxsweeps = 0;
  Candidates candidates = {};
};

struct BeamInputs {  // what a beam design reads; Vf, Lu and ends only where its rules ask them
  double Mf = 0;  // kNm
  double Vf = 0;  // kN
  double L = 0, Lu = 0;  // mm
  int ends = 0;
  Moments moments;
  // A beam given by its specified loads: Mf, Vf and the moments are worked
  // out for each row, its own weight included; no Mf, Vf, moments, Lu or
  // ends are read.
  std::optional<BeamLoads> loads = std::nullopt;
  int maxsweeps = 0;
  Candidates candidates = {};
};

struct BeamColumnInputs {  // what a beam-column design reads
  double Cf = 0, Mf = 0;
  double L = 0, Lu = 0;
  int ends = 0;
  double w1 = 0;
  Moments moments;
  int braced = 0;  // 1: the frame is braced
  int maxsweeps = 0;
  Candidates candidates = {};
};

/// The inputs of a design of any kind, as it read them.
using MemberInputs = std::variant<ColumnInputs, BeamInputs, BeamColumnInputs>;

/// Where a refinement's framing members and support answers come from: the
/// user at the menu, the schedule row in a batch.
class FramingSource {
 public:
  virtual ~FramingSource() = default;
  /// The members framing into the ends of `member` and its support answers
  /// for this refinement; `rows` is the lookups' start and is left as found.
  virtual FramingAnswers Framing(Member member, AdjoiningRows& rows) = 0;
};

}  // namespace quelt
