#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/Sections.h"
#include "design/DesignIteration.h"
#include "design/Inputs.h"
#include "rules/Rules.h"

namespace quelt {

enum class DesignKind { Column, Beam, BeamColumn };

struct DesignKindInfo {  // what a design kind is called, and whose cases it takes
  DesignKind kind;
  const char* name;          // in a schedule and a summary: "column"
  int key;                   // its menu key: '1'
  const char* confirmation;  // the menu's line once the key is pressed
  const char* heading;       // the calculation sheet's: "Column design"
  Member member;             // whose end conditions and framing cases apply
};
/// The three design kinds in the order of DesignKind and of the menu.
extern const DesignKindInfo kDesignKinds[3];
const DesignKindInfo& KindInfo(DesignKind kind);
/// The kind a schedule's `design` names, or nullptr.
const DesignKindInfo* KindNamed(const std::string& name);
/// The kind of menu key `key`, or nullptr.
const DesignKindInfo* KindOfKey(int key);

/// "column", "beam" or "beam-column": the design's name in a schedule and a
/// summary.
const char* DesignName(DesignKind kind);


/// What one completed design yields: every writer (the summary row, the
/// calculation sheet) reads these values, never the report's text.
struct DesignResult {
  DesignKind kind = DesignKind::Column;
  Rules rules;
  MemberInputs inputs;  // every input the design read, of its kind
  // The framing answers of each refinement in the order the framing source
  // gave them; under the own-K search, the one answer it asked.
  std::vector<FramingAnswers> framings;
  std::optional<double> K;  // the K of the final evaluation; none for a design without one
  IterationResult iteration;
  Section chosen{};  // the row of the final block
  // Under the own-K search: where the chosen row's K comes from, and its end
  // ratios where the framing members gave it.
  std::optional<KSource> Ksource;
  std::optional<FramedK> framedK;
};

struct DesignInputs {  // the answers a summary names; none where a design asks no such answer
  std::optional<double> Cf, Mf, Vf, L, Lu;
};
/// The answers of `result` that a summary names: a beam's Vf only where its
/// rules ask it, its Lu only where they give it a K.
DesignInputs NamedInputs(const DesignResult& result);

/// The checks worked out from the inputs of `result` before the search, in
/// the order the dialogue prints them: the moment gradient factor of a beam
/// or a beam-column; none for a column.
CheckList InputChecks(const DesignResult& result);

/// Records in `result` what `framing` gave it: the K of the final
/// evaluation, the answers of every refinement and, under the own-K search,
/// how the chosen row's K was found. Called once the row is chosen.
void FramingResult(const SectionTable& sections, Member member, const Framing& framing,
                   DesignResult& result);

/// The final block's warnings of `result`, in the order it prints them:
/// "Warning CLASS 4 CHOSEN!" and "Warning CHOSEN SECTION DOES NOT PASS ALL
/// CHECKS!" without their line breaks.
struct FinalWarnings {
  bool class4 = false;
  bool fails = false;
  bool nonewithin = false;  // with fails: no section within the limits of the search passes
  bool passes() const { return !class4 && !fails; }  // the summary's "yes"
};
FinalWarnings Warnings(const DesignResult& result);

/// The section checked or the limits of the search of `result`.
const Candidates& CandidatesOf(const DesignResult& result);

/// Why `result` cannot stand as a design, in the words of an error row
/// without its row: "the design gives K = nan: check L and Lu", or for the
/// governing ratio "the design gives ratio = inf: check " and the inputs the
/// design read ("Cf, L and Lu"); "" when its K and ratio are finite numbers.
std::string NotFiniteReason(const DesignResult& result);

}  // namespace quelt
