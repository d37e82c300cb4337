/*
 * Turns a design's typed inputs and framing answers into the text rows of the sheet. InputsOf
 * picks the Rows overload for the kind of member, and the rules of the run decide which optional
 * rows appear, so that the table follows the questions that were asked. A beam given by its loads
 * branches off to a table of its own. AnswersOf does the same for one refinement, looking framing
 * members up in the section table. The order in which rows are pushed is the order on the sheet.
 */
#include "sheet/SheetInputs.h"

#include <string>
#include <variant>

#include "calc/EffectiveLength.h"
#include "design/EndConditions.h"

namespace quelt {

namespace {

// The end condition in the words of its menu line without the key, and the
// preliminary K where the dialogue gives one.
// A result without an end condition (none of 1 to 4) has no row for it.
void AddEndCondition(std::vector<SheetInput>& rows, Member member, int select, const Rules& rules) {
  if (select < 1 || select > 4) return;
  std::string option = EndConditionMenuOf(member).options[select - 1];
  // Cuts the key prompt off the menu line and then a closing bar: "X| PRESS 1" becomes "X|" and
  // then "X". A line without " PRESS" is kept whole, since find then returns npos. The menu's
  // wording and this cut have to change together.
  option = option.substr(0, option.find(" PRESS"));
  if (!option.empty() && option.back() == '|') option.pop_back();
  rows.push_back({"ends", std::to_string(select), "", option});
  // The K is worked out again from the member and the end condition, not read from the result, so
  // the row shows the starting value and not the K a refinement ended with.
  if (GivesPreliminaryK(rules.Ksearch, select)) {
    rows.push_back(
        {"K", Ratio(PreliminaryKOf(member, select)), "", "preliminary effective length factor"});
  }
}

void AddMoments(std::vector<SheetInput>& rows, const Moments& m) {
  rows.push_back({"Mmax", Quantity(m.Mmax), "kNm", "maximum moment"});
  rows.push_back({"Ma", Quantity(m.Ma), "kNm", "moment at 1/4 of the unbraced segment"});
  rows.push_back({"Mb", Quantity(m.Mb), "kNm", "moment at 2/4 of the unbraced segment"});
  rows.push_back({"Mc", Quantity(m.Mc), "kNm", "moment at 3/4 of the unbraced segment"});
}

std::vector<SheetInput> Rows(const ColumnInputs& in, const Rules& rules) {
  std::vector<SheetInput> rows{
      {"Cf", Quantity(in.Cf), "kN", "max compressive axial force the column has to carry"},
      {"L", Quantity(in.L), "mm", "length of the column to be designed"},
      {"Lu", Quantity(in.Lu), "mm", "unsupported length of the beams around the column"}};
  AddEndCondition(rows, Member::Column, in.ends, rules);
  return rows;
}

// A beam given by its loads: the span, the specified loads and their place,
// the unbraced length where the rules read it, the self-weight and the
// deflection limits.
std::vector<SheetInput> LoadRows(const BeamInputs& in, const Rules& rules) {
  // Dereferenced without a test: the caller comes here only when the beam has loads.
  const BeamLoads& l = *in.loads;
  bool cantilever = l.span == Span::Cantilever;
  std::vector<SheetInput> rows{
      {"span", cantilever ? "cantilever" : "simple",
       "", cantilever ? "fixed at one end, free at the other" : "both ends on supports"},
      {"L", Quantity(in.L), "mm", "span of the beam to be designed"},
      {"wD", Quantity(l.wD), "kN/m", "specified uniform dead load, without the beam's own weight"},
      {"wL", Quantity(l.wL), "kN/m", "specified uniform live load"},
      {"PD", Quantity(l.PD), "kN", "specified dead point load"},
      {"PL", Quantity(l.PL), "kN", "specified live point load"}};
  if (cantilever) {
    // The row has no value, since a cantilever's point loads have no place to choose; the words
    // say where they act.
    rows.push_back({"a", "", "", "the point loads at the free end"});
  } else {
    // The number is the place PointAt settles on, the same function the moment diagram uses, so
    // the two agree. The words tell a typed place from the default.
    rows.push_back({"a", Quantity(PointAt(l, in.L)), "mm",
                    l.a ? "point loads from the left support" : "point loads at midspan"});
  }
  // Three cases: no Lb typed shows the span itself, an Lb of 0 means the flange is held all along,
  // and another value is shown as typed. With L = 6000 they read "6000", "0" and, for 2000,
  // "2000".
  if (rules.bucklinglength == BucklingLength::L) {
    rows.push_back({"Lb", l.Lb ? Quantity(*l.Lb) : Quantity(in.L), "mm",
                    !l.Lb        ? "unbraced length: the span"
                    : *l.Lb == 0 ? "continuous lateral support"
                                 : "unbraced length of the compression flange"});
  }
  rows.push_back({"selfweight", l.selfweight ? "yes" : "no", "",
                  l.selfweight ? "each section's own weight added to wD" : "no own weight"});
  // The value is N, the divisor, not a deflection. With N = 360 and L = 3000 mm a simple span is
  // allowed 3000 / 360 = 8.3 mm and a cantilever 2 * 3000 / 360 = 16.7 mm.
  rows.push_back({"live_limit", std::to_string(l.limits.live), "",
                  cantilever ? "Δ live ≤ 2L / N" : "Δ live ≤ L / N"});
  rows.push_back({"total_limit", std::to_string(l.limits.total), "",
                  cantilever ? "Δ total ≤ 2L / N" : "Δ total ≤ L / N"});
  return rows;
}

// Vf only where the rules check shear; Lu and the end condition only where
// a beam has a K.
std::vector<SheetInput> Rows(const BeamInputs& in, const Rules& rules) {
  // Such a beam has no typed Mf, Vf or quarter-point moments to show, so none of the rows below
  // apply.
  if (in.loads) return LoadRows(in, rules);
  std::vector<SheetInput> rows{
      {"Mf", Quantity(in.Mf), "kNm", "max factored moment applied on the beam"}};
  if (rules.shear == ShearRule::Checked) {
    rows.push_back({"Vf", Quantity(in.Vf), "kN", "max factored shear force on the beam"});
  }
  rows.push_back({"L", Quantity(in.L), "mm", "unsupported length of the beam to be designed"});
  if (rules.beamK == BeamK::Refined) {
    rows.push_back({"Lu", Quantity(in.Lu), "mm", "unsupported length of the columns around the beam"});
    AddEndCondition(rows, Member::Beam, in.ends, rules);
  }
  AddMoments(rows, in.moments);
  return rows;
}

// In the order the dialogue asks them: ω1 after the end condition (and its
// K, where one is given), before the moments.
std::vector<SheetInput> Rows(const BeamColumnInputs& in, const Rules& rules) {
  std::vector<SheetInput> rows{
      {"Cf", Quantity(in.Cf), "kN", "max compressive axial force the beam-column has to carry"},
      {"Mf", Quantity(in.Mf), "kNm", "max factored moment applied on the beam-column"},
      {"L", Quantity(in.L), "mm", "unsupported length of the beam-column to be designed"},
      {"Lu", Quantity(in.Lu), "mm", "unsupported length of the columns around the beam-column"}};
  AddEndCondition(rows, Member::BeamColumn, in.ends, rules);
  rows.push_back({"ω1", Quantity(in.w1), "", "equivalent moment factor, as typed"});
  AddMoments(rows, in.moments);
  // Just 1 counts as braced. Another number is shown as it was typed, with the words for an
  // unbraced frame.
  rows.push_back({"braced", std::to_string(in.braced), "",
                  in.braced == 1 ? "the frame is braced (1)" : "the frame is not braced (not 1)"});
  return rows;
}

}  // namespace

std::vector<SheetInput> InputsOf(const DesignResult& result) {
  // The overload is chosen by the type the variant holds, so a new kind of inputs needs its own
  // Rows before this compiles.
  return std::visit([&](const auto& in) { return Rows(in, result.rules); }, result.inputs);
}

std::vector<SheetAnswer> AnswersOf(Member member, const FramingAnswers& a,
                                   const SectionTable& sections) {
  // Lambdas, so that a section is looked up only for the members that show it: a beam has one
  // framing member and never reads input6. The row numbers index the table directly, with no
  // offset.
  auto upper = [&] { return Designation(sections[a.rows.input3]); };
  auto lower = [&] { return Designation(sections[a.rows.input6]); };
  switch (member) {
    case Member::Column:
      return {{"upper beam", upper()},
              {"one end not supported (1 yes, 2 no)", std::to_string(a.select2)},
              {"lower beam", lower()}};
    case Member::Beam:
      // The numbers mean the opposite of the column's: a select2 of 1 is "not supported" for a
      // column but "supported" for a beam. Each question therefore spells out its own key.
      return {{"column", upper()},
              {"left or right end not supported (1 no, 2 yes)", std::to_string(a.select2)},
              {"lower or upper end not supported (1 no, 2 yes)", std::to_string(a.select3)}};
    case Member::BeamColumn:
      // Leaves the switch for the return below, which also gives the function a result on every
      // path.
      break;
  }
  return {{"upper column or beam", upper()},
          {"one end not supported (1 yes, 2 no)", std::to_string(a.select2)},
          {"two ends not supported (1 yes, 2 no)", std::to_string(a.select3)},
          {"lower column or beam", lower()}};
}

}  // namespace quelt
