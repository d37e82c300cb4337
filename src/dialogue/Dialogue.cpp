/*
 * Runs the question-and-answer part of a design: it prints prompts, collects answers into the
 * input structs and hands these to the design of the chosen kind. Questions go through an Answers
 * object, so the same Ask functions serve typed input and other sources; TypedAnswers is the one
 * that reads the console. A table indexed by DesignKind pairs a full design with a questions-only
 * run. The order of the questions matters, because some answers bound or switch off later ones and
 * the framing members are asked only once the design calls for them.
 */
#include "dialogue/Dialogue.h"

#include <limits>
#include <string>

#include "BeamColumnDesign.h"
#include "BeamDesign.h"
#include "ColumnDesign.h"
#include "design/EndConditions.h"

namespace quelt {

double TypedAnswers::Number(const char*, const char* prompt, const Guard& guard) {
  return ReadNumber(con_, prompt, guard);
}

// No guard is passed here, so a caller that needs a range has to check it, as EndCondition does.
int TypedAnswers::WholeNumber(const char*, const char* prompt) {
  return ReadWholeNumber(con_, prompt);
}

bool IsEndCondition(int select) { return select >= 1 && select <= 4; }

// The first read has an empty prompt because AskEndCondition has already printed the menu; only a
// repeated read needs its own text.
int TypedAnswers::EndCondition(const char*) {
  int select = ReadWholeNumber(con_, "");
  // Every later step needs a K, so an answer outside the menu is asked again.
  while (!IsEndCondition(select)) {
    select = ReadWholeNumber(con_, "Please enter 1, 2, 3 or 4: ");
  }
  return select;
}

void TypedAnswers::Designation(const char*, int& row) { ReadDesignation(con_, sections_, row); }

// The extern declaration in the header gives this constant external linkage; a const pointer
// without it would be local to this source file.
const char* const kBeyondTheSpan = "Please enter a value from 0 to L.";

double TypedAnswers::Load(const char*, const char* prompt) {
  return ReadNumber(con_, prompt, kZeroOrMore);
}

namespace {

// -1 is the typed sign for "none" and the only negative value let through: -0.5 is refused. The
// exact comparison works because -1 has an exact floating-point form.
const Guard kPlaceOrNone{[](double v) { return v == -1 || v >= 0; },
                         "Please enter -1 or a value of 0 or more."};

}  // namespace

// The guard settles the lower end and the loop the upper one, which depends on the call. With
// `most` at 6000, typing 7000 prints kBeyondTheSpan and asks again, 6000 is accepted, and -1
// returns no place before the upper limit is looked at.
std::optional<double> TypedAnswers::Place(const char*, const char* prompt, double most) {
  for (;;) {
    double place = ReadNumber(con_, prompt, kPlaceOrNone);
    if (place == -1) return std::nullopt;
    if (place <= most) return place;
    con_.Line(kBeyondTheSpan);
  }
}

// Maps the typed 1 or 2 to the index 0 or 1. With a refusal given, 2 prints it and the question
// comes again, so the only value that can be returned is 0. The words of the two answers are not
// needed for typed input.
int TypedAnswers::Choice(const char*, const char* prompt, const char* const (&)[2],
                         const char* refusal) {
  for (;;) {
    int answer = ReadWholeNumber(con_, prompt);
    if (answer == 1) return 0;
    if (answer == 2 && !refusal) return 1;
    con_.Line(answer == 2 ? refusal : "Please enter 1 or 2.");
  }
}

namespace {

// The members framing into both ends of a column or beam-column, with the
// support answers between them; the beam-column asks a second one.
struct EndMembersWords {
  const char* heading;
  const char* upper;
  const char* lower;
  const char* twoends;  // nullptr: not asked
};

const EndMembersWords kColumnEnds{"\nEnter beam sections:", "Enter upper beam section W ? x ?:",
                                  "Enter lower beam section W ? x ?:", nullptr};

const EndMembersWords kBeamColumnEnds{
    "\nEnter column or beam sections:", "Enter upper column or beam section W ? x ?:",
    "Enter lower column or beam section W ? x ?:",
    "Are two ends not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "};

// `rows` belongs to the caller and is updated in place, so the rows found here are still in it
// when the caller passes it again. Source order is also prompt order: upper member, support
// answers, lower member.
FramingAnswers EndMembersDialogue(Console& con, Answers& answers, const EndMembersWords& words,
                                  AdjoiningRows& rows) {
  FramingAnswers a;
  con.Line(words.heading);
  con.Line(words.upper);
  answers.Designation("member1", rows.input3);
  a.select2 = answers.WholeNumber("support1",
                                  "Is one end not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: ");
  // For a column this is skipped and select3 keeps its default.
  if (words.twoends != nullptr) a.select3 = answers.WholeNumber("support2", words.twoends);
  con.Line(words.lower);
  answers.Designation("member2", rows.input6);
  // Copied only after both designations are read, so that the answers carry both rows.
  a.rows = rows;
  return a;
}

// A beam reads its column and support answers with its own cases.
FramingAnswers BeamDialogue(Console& con, Answers& answers, AdjoiningRows& rows) {
  // Only one designation is asked, so input6 goes into the answers as the caller passed it. The
  // support questions count the other way round from those of a column: here 1 means no and 2
  // means yes. The numbers are stored as given, so code reading select2 or select3 must know which
  // member they belong to.
  FramingAnswers a;
  con.Line("\n\nEnter column sections:\n");
  con.Line("Enter column section W ? x ?:");
  answers.Designation("member1", rows.input3);
  a.select2 = answers.WholeNumber(
      "support1", "Is LEFT or RIGHT end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: ");
  a.select3 = answers.WholeNumber(
      "support2", "Is LOWER or UPPER end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: ");
  a.rows = rows;
  return a;
}

}  // namespace

FramingAnswers AskFraming(Console& con, Answers& answers, Member member, AdjoiningRows& rows) {
  switch (member) {
    case Member::Column: return EndMembersDialogue(con, answers, kColumnEnds, rows);
    case Member::Beam: return BeamDialogue(con, answers, rows);
    case Member::BeamColumn: break;
  }
  return EndMembersDialogue(con, answers, kBeamColumnEnds, rows);
}

PreliminaryAnswer AskEndCondition(Console& con, Answers& answers, Member member,
                                  KSearch Ksearch) {
  const EndConditionMenu& menu = EndConditionMenuOf(member);
  if (menu.heading != nullptr) con.Line(menu.heading);
  con.Line(menu.intro);
  for (const char* option : menu.options) con.Line(option);
  int select = answers.EndCondition("ends");
  // K is worked out and returned for each of the four answers, even where the next line does not
  // print it; a caller must not take the returned K as proof that it was shown.
  double K = PreliminaryKOf(member, select);
  if (GivesPreliminaryK(Ksearch, select)) con.Print("K = %lf\n\n", K);
  return PreliminaryAnswer{select, K};
}

PreliminaryAnswer PreliminaryK(Console& con, Member member, KSearch Ksearch) {
  // TypedAnswers has to be given a section table, but only Designation reads it and no designation
  // is asked here, so an empty one will do. It is declared first because `typed` keeps a reference
  // to it.
  SectionTable none;
  TypedAnswers typed(con, none);
  return AskEndCondition(con, typed, member, Ksearch);
}

Moments AskMoments(Console& con, Answers& answers, double w2max) {
  con.Line("w2 for LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:");
  Moments m;
  m.Mmax = answers.Number("Mmax", "Enter maximum moment (Mmax) kNm - no negative-: ",
                          kGreaterThanZero);
  m.Ma = answers.Number("Ma", "Enter moment at 1/4 of unbraced segment (Ma) kNm: ", kAnyNumber);
  m.Mb = answers.Number("Mb", "Enter moment at 2/4 of unbraced segment (Mb) kNm: ", kAnyNumber);
  m.Mc = answers.Number("Mc", "Enter moment at 3/4 of unbraced segment (Mc) kNm: ", kAnyNumber);
  ReportMomentGradient(con, m, w2max);
  return m;
}

double MomentGradientFactor(Console& con, double w2max) {
  SectionTable none;
  TypedAnswers typed(con, none);
  // AskMoments reports w2 but returns the moments, so the factor is worked out again from them
  // with the same w2max.
  return MomentGradientOf(AskMoments(con, typed, w2max), w2max).w2;
}

ColumnInputs AskColumn(Console& con, Answers& answers, const Rules& rules) {
  ColumnInputs in;
  in.Cf = answers.Number(
      "Cf", "Enter Cf (kN - Max Compressive axial force the column has to carry):", kZeroOrMore);
  in.L = answers.Number("L", "Enter L (mm - Length of the column to be designed):",
                        kGreaterThanZero);
  in.Lu = answers.Number(
      "Lu", "Enter Lu (mm - Unsupported length of the beams around column):", kGreaterThanZero);
  // Only the number of the end condition is kept; the preliminary K is dropped. The sweep bound
  // and the candidates stay at their defaults until Bounded sets them.
  in.ends = AskEndCondition(con, answers, Member::Column, rules.Ksearch).select;
  return in;
}

namespace {

// The order of both word lists is tied to the index Choice returns: 0 is simple or yes, 1 is
// cantilever or no. Swapping the words would turn the meaning of a schedule's answer round.
const char* const kSpanWords[2] = {"simple", "cantilever"};
const char* const kYesNo[2] = {"yes", "no"};

// A beam given by its loads: the span, its loads and their place, the
// unbraced length where the rules buckle a beam over it, the section's own
// weight and the deflection limits.
BeamLoads AskLoads(Answers& answers, const Rules& rules, double& L) {
  BeamLoads loads;
  bool designed = rules.cantilevers == Cantilevers::Designed;
  // Index 1 selects the cantilever. Where the rules do not design one, the refusal is passed,
  // which makes typed input ask again until the answer is 1.
  loads.span = answers.Choice("span",
                              "Enter the span:\nPRESS 1 FOR SIMPLE (both ends on supports)\n"
                              "PRESS 2 FOR CANTILEVER (fixed at one end, free at the other): ",
                              kSpanWords, designed ? nullptr : "a cantilever needs --rules s16-19")
                       ? Span::Cantilever
                       : Span::Simple;
  // L goes out through the reference parameter into BeamInputs, and it must be read before the
  // point loads' place, which it limits.
  L = answers.Number("L", "Enter L (mm - Span of the beam to be designed):", kGreaterThanZero);
  loads.wD = answers.Load(
      "wD", "Enter wD (kN/m - Specified uniform dead load, without the beam's own weight):");
  loads.wL = answers.Load("wL", "Enter wL (kN/m - Specified uniform live load):");
  loads.PD = answers.Load("PD", "Enter PD (kN - Specified dead point load):");
  loads.PL = answers.Load("PL", "Enter PL (kN - Specified live point load):");
  if (loads.span == Span::Simple) {
    loads.a = answers.Place(
        "a", "Enter a (mm - Point loads from the left support, -1 for midspan):", L);
  } else {
    // Tells the source of the answers that this column has no use here and why; typed input
    // ignores the call, and `a` keeps its default.
    answers.Unused("a", "a cantilever's point loads are at its free end; leave a empty.");
  }
  if (rules.bucklinglength == BucklingLength::L) {
    // The upper limit is infinite, so an unbraced length above the span is accepted. 0 and none
    // are different answers: 0 is continuous lateral support, none stands for the span.
    loads.Lb = answers.Place("Lb",
                             "Enter Lb (mm - Unbraced length of the compression flange, 0 for "
                             "continuous lateral support, -1 for the span):",
                             std::numeric_limits<double>::infinity());
  }
  // Yes is the first choice, index 0, hence the comparison with 0.
  loads.selfweight =
      answers.Choice("selfweight",
                     "Add the section's own weight to wD?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: ",
                     kYesNo, nullptr) == 0;
  // The run's limits are the fallback for each question; typed input returns them without asking.
  DeflectionLimits run = answers.Loads().limits;
  loads.limits.live = answers.Limit("live_limit", run.live);
  loads.limits.total = answers.Limit("total_limit", run.total);
  return loads;
}

}  // namespace

// Under the standard's rules a beam has no K: no end conditions, no Lu and
// no framing members are asked. A beam given by its loads is asked them in
// place of Mf, Vf and the moments: a simple span takes end condition 1 with
// no framing members.
BeamInputs AskBeam(Console& con, Answers& answers, const Rules& rules) {
  BeamInputs in;
  if (answers.Loads().asked) {
    // Filling `loads` is what marks the beam as given by its loads; BeamAsked tests it to leave
    // out the framing members.
    in.loads = AskLoads(answers, rules, in.L);
    return in;
  }
  in.Mf = answers.Number("Mf", "Enter Mf (kNm - Max factored moment applied on the beam):",
                         kZeroOrMore);
  if (rules.shear == ShearRule::Checked) {
    in.Vf = answers.Number("Vf", "Enter Vf (kN - Max factored shear force on the beam):",
                           kZeroOrMore);
  }
  in.L = answers.Number("L", "Enter L (mm - Unsupported length of the beam to be designed):",
                        kGreaterThanZero);
  // Without a refined K, Lu and ends both stay 0, so neither may be read as an answer under such
  // rules.
  bool framed = rules.beamK == BeamK::Refined;
  if (framed) {
    in.Lu = answers.Number(
        "Lu", "Enter Lu (mm - Unsupported length of the columns around the beam):",
        kGreaterThanZero);
  }
  if (framed) in.ends = AskEndCondition(con, answers, Member::Beam, rules.Ksearch).select;
  in.moments = AskMoments(con, answers, rules.w2max);
  return in;
}

BeamColumnInputs AskBeamColumn(Console& con, Answers& answers, const Rules& rules) {
  BeamColumnInputs in;
  in.Cf = answers.Number(
      "Cf", "Enter Cf (kN - Max Compressive axial force the beam-column has to carry):",
      kZeroOrMore);
  in.Mf = answers.Number(
      "Mf", "Enter Mf (kNm - Max factored moment applied on the beam-column):", kZeroOrMore);
  in.L = answers.Number(
      "L", "Enter L (mm - Unsupported length of the beam-column to be designed):",
      kGreaterThanZero);
  in.Lu = answers.Number(
      "Lu", "Enter Lu (mm - Unsupported length of the columns around the beam-column):",
      kGreaterThanZero);
  in.ends = AskEndCondition(con, answers, Member::BeamColumn, rules.Ksearch).select;
  in.w1 = answers.Number("w1", "Enter w1:", kMomentFactor);
  in.moments = AskMoments(con, answers, rules.w2max);
  in.braced = answers.WholeNumber("braced",
                                  "Is the frame braced?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: ");
  return in;
}

namespace {

// Sets the two fields that the dialogue never asks. It works on a copy and fits each input struct
// that has both members.
template <typename Inputs>
Inputs Bounded(Inputs in, int maxsweeps, const Candidates& candidates) {
  in.maxsweeps = maxsweeps;
  in.candidates = candidates;
  return in;
}

using DesignFn = DesignResult (*)(Console& con, Answers& answers, const SectionTable& sections,
                                  const Rules& rules, int maxsweeps, ClassBlocks* blocks,
                                  const Candidates& candidates);
// Asks the inputs alone; true where the design then asks framing members.
using InputsFn = bool (*)(Console& con, Answers& answers, const Rules& rules);

template <typename Inputs, Inputs (*Ask)(Console&, Answers&, const Rules&),
          DesignResult (*Design)(Console&, const Inputs&, const SectionTable&, const Rules&,
                                 FramingSource&, ClassBlocks*)>
DesignResult AskedDesign(Console& con, Answers& answers, const SectionTable& sections,
                         const Rules& rules, int maxsweeps, ClassBlocks* blocks,
                         const Candidates& candidates) {
  // Building the framing source asks nothing yet. Ask runs to its end as an argument of Design, so
  // the inputs are complete before the design can request framing members, and these then come
  // from the same `answers`, next in order.
  AskedFraming framing(con, answers);
  return Design(con, Bounded(Ask(con, answers, rules), maxsweeps, candidates), sections, rules,
                framing, blocks);
}

bool ColumnAsked(Console& con, Answers& answers, const Rules& rules) {
  // A column has no question about bracing, so the braced argument is fixed at true.
  return AsksFraming(rules.Ksearch, AskColumn(con, answers, rules).ends, true);
}

// Under the standard's rules a beam has no K and asks no framing members;
// nor does a beam given by its loads.
bool BeamAsked(Console& con, Answers& answers, const Rules& rules) {
  BeamInputs in = AskBeam(con, answers, rules);
  return rules.beamK == BeamK::Refined && !in.loads;
}

bool BeamColumnAsked(Console& con, Answers& answers, const Rules& rules) {
  BeamColumnInputs in = AskBeamColumn(con, answers, rules);
  // Only the answer 1 counts as braced; 2 or another number passes false.
  return AsksFraming(rules.Ksearch, in.ends, in.braced == 1);
}

// Both entries of a kind must use the same Ask function, or the questions-only run would check
// other answers than the design reads.
struct KindDialogue {  // what the dialogue does for each design kind
  DesignFn design;
  InputsFn inputs;
};

// In the order of DesignKind.
const KindDialogue kKindDialogues[3] = {
    {AskedDesign<ColumnInputs, AskColumn, ColumnDesign>, ColumnAsked},
    {AskedDesign<BeamInputs, AskBeam, BeamDesign>, BeamAsked},
    {AskedDesign<BeamColumnInputs, AskBeamColumn, BeamColumnDesign>, BeamColumnAsked},
};

const KindDialogue& DialogueOf(DesignKind kind) {
  // The enum value is the index: Column 0, Beam 1, BeamColumn 2. A new or moved DesignKind needs
  // the same change in the table.
  return kKindDialogues[static_cast<int>(kind)];
}

}  // namespace

void AskDialogue(Console& con, Answers& answers, DesignKind kind, const Rules& rules) {
  AdjoiningRows rows;
  if (DialogueOf(kind).inputs(con, answers, rules)) {
    // The framing answers are discarded, since the purpose is only to put the questions to
    // `answers`. One round is asked, while a real design may ask once per refinement.
    AskFraming(con, answers, KindInfo(kind).member, rows);
  }
}

DesignResult AskAndDesign(Console& con, Answers& answers, DesignKind kind,
                          const SectionTable& sections, const Rules& rules, int maxsweeps,
                          ClassBlocks* blocks, const Candidates& candidates) {
  return DialogueOf(kind).design(con, answers, sections, rules, maxsweeps, blocks, candidates);
}

DesignResult AskAndDesign(Console& con, DesignKind kind, const SectionTable& sections,
                          const Rules& rules, ClassBlocks* blocks, const Candidates& candidates,
                          const LoadSettings& loads) {
  // `typed` lives on this stack frame, which is enough because the design finishes before the
  // return. The 0 below leaves the search without a sweep bound.
  TypedAnswers typed(con, sections, loads);
  return AskAndDesign(con, typed, kind, sections, rules, 0, blocks, candidates);
}

}  // namespace quelt
