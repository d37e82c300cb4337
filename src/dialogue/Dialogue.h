#pragma once

#include <optional>

#include "catalogue/Sections.h"
#include "console/Console.h"
#include "design/DesignResult.h"
#include "design/Inputs.h"
#include "rules/Rules.h"

namespace quelt {

class ClassBlocks;  // calc/Classification.h

/// Where the answers of a design's dialogue come from: the user at the menu,
/// a schedule row in a batch. Each call prints its prompt on the console, as
/// a piped menu run shows it, and returns an answer its guard accepts;
/// `column` names the answer as a schedule does.
class Answers {
 public:
  virtual ~Answers() = default;
  virtual double Number(const char* column, const char* prompt, const Guard& guard) = 0;
  virtual int WholeNumber(const char* column, const char* prompt) = 0;
  /// The end condition, after its menu: 1 to 4.
  virtual int EndCondition(const char* column) = 0;
  /// A designation that the catalogue holds, asked at "?1:" and "?2:", with
  /// the line of the section found; its row into `row`.
  virtual void Designation(const char* column, int& row) = 0;

  // A beam given by its loads.
  /// Whether a beam is given by its loads, and the run's deflection limits.
  virtual LoadSettings Loads() = 0;
  /// A specified load, 0 or more; a schedule's empty value is 0.
  virtual double Load(const char* column, const char* prompt) = 0;
  /// A place along the span from 0 to `most` mm, or none (typed -1, a
  /// schedule's empty value).
  virtual std::optional<double> Place(const char* column, const char* prompt, double most) = 0;
  /// One of two answers, 0 or 1: typed 1 or 2, in a schedule `words` (its
  /// empty value the first). Where `refusal` is given the second is refused
  /// with it.
  virtual int Choice(const char* column, const char* prompt, const char* const (&words)[2],
                     const char* refusal) = 0;
  /// A deflection limit N of L/N, a whole number above 0: the run's `limit`
  /// unless a schedule's row gives its own.
  virtual int Limit(const char* column, int limit) = 0;
  /// A column the design leaves empty in this case, with why; typed: nothing.
  virtual void Unused(const char* column, const char* why) = 0;
};

/// The refusal of a point load's place beyond the span.
extern const char* const kBeyondTheSpan;

/// Whether `select` is one of the four end conditions.
bool IsEndCondition(int select);

/// The answers the user types, each asked until its guard takes it; throws
/// InputEnded where the input ends first.
class TypedAnswers : public Answers {
 public:
  TypedAnswers(Console& con, const SectionTable& sections, const LoadSettings& loads = {})
      : con_(con), sections_(sections), loads_(loads) {}
  double Number(const char* column, const char* prompt, const Guard& guard) override;
  int WholeNumber(const char* column, const char* prompt) override;
  int EndCondition(const char* column) override;
  void Designation(const char* column, int& row) override;
  LoadSettings Loads() override { return loads_; }
  double Load(const char* column, const char* prompt) override;
  std::optional<double> Place(const char* column, const char* prompt, double most) override;
  int Choice(const char* column, const char* prompt, const char* const (&words)[2],
             const char* refusal) override;
  int Limit(const char*, int limit) override { return limit; }
  void Unused(const char*, const char*) override {}

 private:
  Console& con_;
  const SectionTable& sections_;
  LoadSettings loads_;
};

/// The dialogue of each design, in the order it asks, per rule set: the
/// prompts, the end-condition menu with its K and the moments with their
/// w2.
ColumnInputs AskColumn(Console& con, Answers& answers, const Rules& rules);
BeamInputs AskBeam(Console& con, Answers& answers, const Rules& rules);
BeamColumnInputs AskBeamColumn(Console& con, Answers& answers, const Rules& rules);

/// Asks the members framing into the ends of `member` and its support
/// answers; `rows` is the lookups' start and is left as found.
FramingAnswers AskFraming(Console& con, Answers& answers, Member member, AdjoiningRows& rows);

/// The framing source of a dialogue: every refinement asks its members.
class AskedFraming : public FramingSource {
 public:
  AskedFraming(Console& con, Answers& answers) : con_(con), answers_(answers) {}
  FramingAnswers Framing(Member member, AdjoiningRows& rows) override {
    return AskFraming(con_, answers_, member, rows);
  }

 private:
  Console& con_;
  Answers& answers_;
};

struct PreliminaryAnswer {
  int select;
  double K;
};
/// Prints the end-condition menu of `member`, asks until the answer is 1 to
/// 4, prints and returns the answer with its K, the K where `Ksearch` gives
/// one (GivesPreliminaryK).
PreliminaryAnswer AskEndCondition(Console& con, Answers& answers, Member member, KSearch Ksearch);
/// The same, typed.
PreliminaryAnswer PreliminaryK(Console& con, Member member,
                               KSearch Ksearch = KSearch::Refined);

/// Asks the four moments of the unbraced segment; prints and returns w2 as
/// ReportMomentGradient does.
Moments AskMoments(Console& con, Answers& answers, double w2max);
/// The same, typed, returning w2.
double MomentGradientFactor(Console& con, double w2max);

/// Every question of the design of `kind` under `rules` for these answers,
/// the framing members of one refinement included where it asks them; no
/// design runs. A batch checks a row's answers with it before designing.
void AskDialogue(Console& con, Answers& answers, DesignKind kind, const Rules& rules);

/// The dialogue of `kind`, then its design with the framing members asked
/// from the same answers, its search bounded by `maxsweeps` (0: none), its
/// class blocks kept in `blocks` where given (else in the design's own), its
/// section checked or its search limited by `candidates`.
DesignResult AskAndDesign(Console& con, Answers& answers, DesignKind kind,
                          const SectionTable& sections, const Rules& rules, int maxsweeps = 0,
                          ClassBlocks* blocks = nullptr, const Candidates& candidates = {});
/// The same with the answers the user types, a beam given by its loads
/// where `loads` asks them.
DesignResult AskAndDesign(Console& con, DesignKind kind, const SectionTable& sections,
                          const Rules& rules = Rules{}, ClassBlocks* blocks = nullptr,
                          const Candidates& candidates = {}, const LoadSettings& loads = {});

}  // namespace quelt
