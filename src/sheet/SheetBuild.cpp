#include "sheet/SheetBuild.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "text/Numbers.h"

namespace quelt {

namespace {

const char* DesignHeading(DesignKind kind) {
  switch (kind) {
    case DesignKind::Column:
      return "Column design";
    case DesignKind::Beam:
      return "Beam design";
    case DesignKind::BeamColumn:
      break;
  }
  return "Beam-column design";
}

bool Named(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (name == n) return true;
  }
  return false;
}

// The clause of CSA S16-19 a check follows, where the check has one.
std::string Clause(DesignKind kind, const std::string& name, int shapeclass) {
  if (Named(name, {"Flange class", "Web class"})) {
    return kind == DesignKind::Column ? "Table 1" : "Table 2";
  }
  if (Named(name, {"Effective flange outstand", "Effective web depth", "Effective area",
                   "Compressive resistance on the effective area"})) {
    return "13.3.4(a)";
  }
  if (Named(name, {"Web slenderness in shear", "Shear stress", "Shear resistance", "Shear"})) {
    return "13.4.1.1";
  }
  if (name == "Moment resistance without buckling") return "13.5";
  if (Named(name, {"Moment gradient factor", "Critical elastic moment",
                   "Moment resistance over the unbraced length", "Moment",
                   "Moment (additional check)"})) {
    return "13.6";
  }
  if (Named(name, {"Cross-sectional strength", "Overall member strength",
                   "Lateral-torsional buckling strength"})) {
    return shapeclass <= 2 ? "13.8.2" : "13.8.3";
  }
  return "";
}

// Where this program's rule for a check differs from CSA S16-19: the row of
// the README's table that says how.
const char* ReadmeRow(DesignKind kind, const SheetCheck& check) {
  const std::string& name = check.name;
  bool column = kind == DesignKind::Column, beam = kind == DesignKind::Beam;
  // w2 differs only above 2.5, where the line holds the warning.
  if (name == "Moment gradient factor") return check.limit.empty() ? nullptr : "ω2 above 2.5";
  if (column && name == "Flange class") return "Classification of columns; Class-3 flange limit";
  if (column && name == "Web class") return "Classification of columns";
  if (beam && name == "Flange class") return "Class-3 flange limit";
  if (column && Named(name, {"Elastic buckling stress", "Compressive resistance Cr"})) {
    return "Torsional buckling, deflection";
  }
  if (beam && Named(name, {"Length for lateral-torsional buckling", "Critical elastic moment"})) {
    return "Length for lateral-torsional buckling";
  }
  if (name == "Shear resistance") return "Shear";
  if (!column && !beam && Named(name, {"Slenderness about y", "Slenderness about x"})) {
    return "Slenderness limit of beam-columns";
  }
  if (!column && !beam &&
      Named(name, {"Amplification U1", "Cross-sectional strength", "Overall member strength",
                   "Lateral-torsional buckling strength"})) {
    return "Beam-column moments and frames";
  }
  return nullptr;
}

std::string Reference(const DesignResult& r, const SheetCheck& check) {
  if (r.rules.set == RuleSet::S16_19) {
    return Clause(r.kind, check.name, r.iteration.final.shapeclass);
  }
  const char* row = ReadmeRow(r.kind, check);
  return row ? std::string("differs from CSA S16-19: README, ") + row : std::string();
}

SheetResult ResultOf(const DesignResult& r) {
  const RowCheck& final = r.iteration.final;
  FinalWarnings w = Warnings(r);
  SheetResult out;
  out.designation = Designation(r.chosen);
  out.mass = Fixed(r.chosen.mass);
  out.shapeclass = std::to_string(final.shapeclass);
  out.governing = w.class4 ? "class 4" : final.governing;
  if (!w.class4) out.ratio = Fixed(final.ratio);
  out.passes = w.passes();
  if (w.class4) out.warnings.push_back("Warning CLASS 4 CHOSEN!");
  if (w.fails) out.warnings.push_back("Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!");
  return out;
}

// Each sweep with its K and selection; the refinements follow the sweeps
// that did not end in a restart, in order, and none follows the last.
std::vector<SheetSweep> SweepsOf(const DesignResult& r, SheetRecord& record,
                                 const SectionTable& sections) {
  std::vector<SheetSweep> sweeps;
  const std::vector<SweepRecord>& history = r.iteration.history;
  std::size_t next = 0;
  for (std::size_t i = 0; i < history.size(); ++i) {
    SheetSweep s;
    s.K = Fixed(history[i].K);
    s.selected = Designation(sections[history[i].selected]);
    s.restart = i > 0 && history[i - 1].restarted;
    bool last = i + 1 == history.size();
    if (!last && !history[i].restarted && next < record.refinements.size()) {
      s.refinement = std::move(record.refinements[next++]);
    }
    sweeps.push_back(std::move(s));
  }
  return sweeps;
}

// How the own-K search found the chosen section's K, in a sentence.
std::string OwnKText(const DesignResult& r) {
  const std::string K = Fixed(r.K ? *r.K : std::nan(""));
  switch (*r.Ksource) {
    case KSource::Sway:
      return kFrameNotBraced;
    case KSource::EndCondition:
      return "K of the end condition for every section: K = " + K + ".";
    case KSource::NoCase:
      return "No case applies to these support answers: K = " + K + " for every section.";
    case KSource::Framed:
      break;
  }
  const FramedK& f = *r.framedK;
  std::string lower =
      "G = " + Fixed(f.Glow) + " at the lower end" + (f.grounded ? " (pinned to the ground)" : "");
  return "K of " + Designation(r.chosen) +
         " from its own stiffness and the framing members: " + lower + ", G = " + Fixed(f.Gup) +
         " at the upper end, K = " + Fixed(f.K) +
         " (each section is checked under the K of its own stiffness).";
}

std::string Reason(const RowCheck& c, bool excluded) {
  if (c.ClassRefused()) return "class 4";
  if (!c.passes) return std::string("fails ") + c.governing;
  if (excluded) return "excluded: did not pass under the K refined from it";
  return "not accepted";
}

void RowsOf(const DesignResult& r, const SectionTable& sections, SheetData& d) {
  const std::vector<RowCheck>& rows = r.iteration.lastsweep;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const RowCheck& c = rows[j];
    const Section& s = sections[j];
    SheetPoint p{Designation(s), Fixed(s.mass), std::nullopt, c.Passes(),
                 static_cast<int>(j) == r.iteration.chosen};
    if (!c.ClassRefused()) p.ratio = Fixed(c.ratio);
    if (s.mass < r.chosen.mass) {
      bool excluded = j < r.iteration.excluded.size() && r.iteration.excluded[j];
      d.lighter.push_back({p.designation, p.mass, std::to_string(c.shapeclass),
                           c.ClassRefused() ? "class 4" : c.governing, p.ratio,
                           Reason(c, excluded)});
    }
    d.chart.push_back(std::move(p));
  }
}

}  // namespace

SheetData BuildSheet(const DesignResult& result, SheetRecord record, const SectionTable& sections,
                     const std::optional<std::string>& id) {
  SheetData d;
  d.heading = {DesignHeading(result.kind), NamesOf(result.rules.set).title,
               ShortestNumber(result.rules.Fy), id};
  d.inputs = std::move(record.inputs);
  d.result = ResultOf(result);
  if (result.Ksource) {
    d.ownK = OwnKText(result);
    if (!record.refinements.empty()) d.framing = std::move(record.refinements.front());
    record.refinements.clear();
  }
  if (result.K) d.sweeps = SweepsOf(result, record, sections);
  RowsOf(result, sections, d);
  d.checks = std::move(record.checks);
  for (SheetCheck& c : d.checks) c.reference = Reference(result, c);
  return d;
}

}  // namespace quelt
