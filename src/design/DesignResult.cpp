#include "design/DesignResult.h"

#include <cmath>
#include <variant>
#include <vector>

namespace quelt {

const DesignKindInfo kDesignKinds[3] = {
    {DesignKind::Column, "column", '1', "\nYOU SELECTED COLUMN DESIGN\n\n", "Column design",
     Member::Column},
    {DesignKind::Beam, "beam", '2', "\nYOU SELECTED BEAM DESIGN\n\n", "Beam design",
     Member::Beam},
    {DesignKind::BeamColumn, "beam-column", '3', "\nYOU SELECTED BEAM COLUMN DESIGN\n\n",
     "Beam-column design", Member::BeamColumn},
};

const DesignKindInfo& KindInfo(DesignKind kind) { return kDesignKinds[static_cast<int>(kind)]; }

const DesignKindInfo* KindNamed(const std::string& name) {
  for (const DesignKindInfo& k : kDesignKinds) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

const DesignKindInfo* KindOfKey(int key) {
  for (const DesignKindInfo& k : kDesignKinds) {
    if (key == k.key) return &k;
  }
  return nullptr;
}

const char* DesignName(DesignKind kind) { return KindInfo(kind).name; }

FinalWarnings Warnings(const DesignResult& result) {
  const RowCheck& final = result.iteration.final;
  FinalWarnings w;
  w.class4 = final.ClassRefused();
  w.fails = !final.Passes() || final.reportedfail;
  // A search with limits that ends on a section that does not pass found
  // none within them that does.
  w.nonewithin = result.iteration.limited && !final.Passes();
  return w;
}

const Candidates& CandidatesOf(const DesignResult& result) {
  return std::visit([](const auto& in) -> const Candidates& { return in.candidates; },
                    result.inputs);
}

namespace {

// The sign of a NaN means nothing: it is written "nan" on every platform.
std::string NumberText(double value) {
  if (std::isnan(value)) return "nan";
  return value > 0 ? "inf" : "-inf";
}

// "Cf, L and Lu": the answers a ratio is made of, in the summary's order.
std::string InputsRead(const DesignInputs& in) {
  std::vector<const char*> names;
  if (in.Cf) names.push_back("Cf");
  if (in.Mf) names.push_back("Mf");
  if (in.Vf) names.push_back("Vf");
  if (in.L) names.push_back("L");
  if (in.Lu) names.push_back("Lu");
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

DesignInputs Named(const ColumnInputs& in, const Rules&) {
  DesignInputs named;
  named.Cf = in.Cf;
  named.L = in.L;
  named.Lu = in.Lu;
  return named;
}

// A beam given by its loads reads no Mf, Vf or Lu: its Mf and Vf are each
// row's.
DesignInputs Named(const BeamInputs& in, const Rules& rules) {
  DesignInputs named;
  named.L = in.L;
  if (in.loads) return named;
  named.Mf = in.Mf;
  if (rules.shear == ShearRule::Checked) named.Vf = in.Vf;
  if (rules.beamK == BeamK::Refined) named.Lu = in.Lu;
  return named;
}

DesignInputs Named(const BeamColumnInputs& in, const Rules&) {
  DesignInputs named;
  named.Cf = in.Cf;
  named.Mf = in.Mf;
  named.L = in.L;
  named.Lu = in.Lu;
  return named;
}

}  // namespace

CheckList InputChecks(const DesignResult& result) {
  const Moments* m = nullptr;
  // A beam given by its loads works its w2 out for each row.
  if (const BeamInputs* in = std::get_if<BeamInputs>(&result.inputs)) {
    if (!in->loads) m = &in->moments;
  }
  if (const BeamColumnInputs* in = std::get_if<BeamColumnInputs>(&result.inputs)) {
    m = &in->moments;
  }
  CheckList checks;
  if (m == nullptr) return checks;
  double w2max = result.rules.w2max;
  MomentGradient g = MomentGradientOf(*m, w2max);
  Note(&checks, CheckKind::MomentGradient, Verdict::None,
       {m->Mmax, m->Ma, m->Mb, m->Mc, g.w2, g.computed, w2max});
  return checks;
}

DesignInputs NamedInputs(const DesignResult& result) {
  return std::visit([&](const auto& in) { return Named(in, result.rules); }, result.inputs);
}

void FramingResult(const SectionTable& sections, Member member, const Framing& framing,
                   DesignResult& result) {
  result.K = framing.K;
  result.framings = framing.taken;
  if (framing.Ksearch != KSearch::OwnK) return;
  result.Ksource = framing.source;
  result.framedK = OwnKOf(sections, member, framing, result.iteration.chosen);
}

std::string NotFiniteReason(const DesignResult& result) {
  const RowCheck& final = result.iteration.final;
  const char* what = NotFinite(final, result.K);
  if (what == nullptr) return "";
  if (what[0] == 'K') return "the design gives K = " + NumberText(*result.K) + ": check L and Lu";
  return "the design gives ratio = " + NumberText(final.ratio) + ": check " +
         InputsRead(NamedInputs(result));
}

}  // namespace quelt
