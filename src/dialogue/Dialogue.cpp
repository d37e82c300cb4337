#include "dialogue/Dialogue.h"

#include <string>

#include "BeamColumnDesign.h"
#include "BeamDesign.h"
#include "ColumnDesign.h"
#include "design/EndConditions.h"

namespace quelt {

double TypedAnswers::Number(const char*, const char* prompt, const Guard& guard) {
  return ReadNumber(con_, prompt, guard);
}

int TypedAnswers::WholeNumber(const char*, const char* prompt) {
  return ReadWholeNumber(con_, prompt);
}

bool IsEndCondition(int select) { return select >= 1 && select <= 4; }

int TypedAnswers::EndCondition(const char*) {
  int select = ReadWholeNumber(con_, "");
  // Every later step needs a K, so an answer outside the menu is asked again.
  while (!IsEndCondition(select)) {
    select = ReadWholeNumber(con_, "Please enter 1, 2, 3 or 4: ");
  }
  return select;
}

void TypedAnswers::Designation(const char*, int& row) { ReadDesignation(con_, sections_, row); }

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

FramingAnswers EndMembersDialogue(Console& con, Answers& answers, const EndMembersWords& words,
                                  AdjoiningRows& rows) {
  FramingAnswers a;
  con.Line(words.heading);
  con.Line(words.upper);
  answers.Designation("member1", rows.input3);
  a.select2 = answers.WholeNumber("support1",
                                  "Is one end not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: ");
  if (words.twoends != nullptr) a.select3 = answers.WholeNumber("support2", words.twoends);
  con.Line(words.lower);
  answers.Designation("member2", rows.input6);
  a.rows = rows;
  return a;
}

// A beam reads its column and support answers with its own cases.
FramingAnswers BeamDialogue(Console& con, Answers& answers, AdjoiningRows& rows) {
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
  double K = PreliminaryKOf(member, select);
  if (GivesPreliminaryK(Ksearch, select)) con.Print("K = %lf\n\n", K);
  return PreliminaryAnswer{select, K};
}

PreliminaryAnswer PreliminaryK(Console& con, Member member, KSearch Ksearch) {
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
  in.ends = AskEndCondition(con, answers, Member::Column, rules.Ksearch).select;
  return in;
}

// Under the standard's rules a beam has no K: no end conditions, no Lu and
// no framing members are asked.
BeamInputs AskBeam(Console& con, Answers& answers, const Rules& rules) {
  BeamInputs in;
  in.Mf = answers.Number("Mf", "Enter Mf (kNm - Max factored moment applied on the beam):",
                         kZeroOrMore);
  if (rules.shear == ShearRule::Checked) {
    in.Vf = answers.Number("Vf", "Enter Vf (kN - Max factored shear force on the beam):",
                           kZeroOrMore);
  }
  in.L = answers.Number("L", "Enter L (mm - Unsupported length of the beam to be designed):",
                        kGreaterThanZero);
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
  AskedFraming framing(con, answers);
  return Design(con, Bounded(Ask(con, answers, rules), maxsweeps, candidates), sections, rules,
                framing, blocks);
}

bool ColumnAsked(Console& con, Answers& answers, const Rules& rules) {
  return AsksFraming(rules.Ksearch, AskColumn(con, answers, rules).ends, true);
}

// Under the standard's rules a beam has no K and asks no framing members.
bool BeamAsked(Console& con, Answers& answers, const Rules& rules) {
  AskBeam(con, answers, rules);
  return rules.beamK == BeamK::Refined;
}

bool BeamColumnAsked(Console& con, Answers& answers, const Rules& rules) {
  BeamColumnInputs in = AskBeamColumn(con, answers, rules);
  return AsksFraming(rules.Ksearch, in.ends, in.braced == 1);
}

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
  return kKindDialogues[static_cast<int>(kind)];
}

}  // namespace

void AskDialogue(Console& con, Answers& answers, DesignKind kind, const Rules& rules) {
  AdjoiningRows rows;
  if (DialogueOf(kind).inputs(con, answers, rules)) {
    AskFraming(con, answers, KindInfo(kind).member, rows);
  }
}

DesignResult AskAndDesign(Console& con, Answers& answers, DesignKind kind,
                          const SectionTable& sections, const Rules& rules, int maxsweeps,
                          ClassBlocks* blocks, const Candidates& candidates) {
  return DialogueOf(kind).design(con, answers, sections, rules, maxsweeps, blocks, candidates);
}

DesignResult AskAndDesign(Console& con, DesignKind kind, const SectionTable& sections,
                          const Rules& rules, ClassBlocks* blocks, const Candidates& candidates) {
  TypedAnswers typed(con, sections);
  return AskAndDesign(con, typed, kind, sections, rules, 0, blocks, candidates);
}

}  // namespace quelt
