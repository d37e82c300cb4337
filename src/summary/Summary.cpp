/*
 * Builds the lines of a CSV summary as strings and leaves writing them to the caller. The header,
 * the row of a design and the row of a failure must agree on one column order: 18 columns, and
 * three more with loads. The caller therefore has to pass the same value of loads for every line
 * of a summary.
 */
#include "summary/Summary.h"

#include <optional>
#include <vector>

#include "csv/Csv.h"
#include "text/Numbers.h"

namespace quelt {

namespace {

// A missing value becomes an empty field, so it cannot be mistaken for a real 0.
std::string Optional(const std::optional<double>& value) {
  return value ? ShortestNumber(*value) : std::string();
}

std::string Warning(const FinalWarnings& w) {
  std::string text;
  if (w.class4) text = "Warning CLASS 4 CHOSEN!";
  if (w.fails) {
    if (!text.empty()) text += "; ";
    // Said only when the chosen section also fails; nonewithin alone adds nothing.
    if (w.nonewithin) text += "no section within the limits passes; ";
    text += "Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!";
  }
  return text;
}

// The chosen row's Mf and deflections, from its checks; empty for a design
// not given by its loads.
std::vector<std::string> LoadFields(const DesignResult& r) {
  // Always three fields, in the header's order, so the row keeps its length when a check is
  // absent. The indexes below rely on where each kind of check stores its values.
  std::vector<std::string> fields(3);
  for (const Check& c : r.iteration.checks) {
    if (c.kind == CheckKind::FactoredMoment) fields[0] = ShortestNumber(c.values[0]);
    if (c.kind == CheckKind::DeflectionLive) fields[1] = ShortestNumber(c.values[9]);
    if (c.kind == CheckKind::DeflectionTotal) fields[2] = ShortestNumber(c.values[9]);
  }
  return fields;
}

std::vector<std::string> Appended(std::vector<std::string> fields,
                                  const std::vector<std::string>& more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The comma goes in for empty fields too, which keeps later columns in place.
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\n";
}

}  // namespace

std::string SummaryHeader(bool loads) {
  if (loads) {
    return "id,design,rules,Fy_MPa,Cf_kN,Mf_kNm,Vf_kN,L_mm,Lu_mm,K,sweeps,section,mass_kg_m,"
           "class,governing,ratio,passes,warning,Mf_from_loads,deflection_live_mm,"
           "deflection_total_mm\n";
  }
  return "id,design,rules,Fy_MPa,Cf_kN,Mf_kNm,Vf_kN,L_mm,Lu_mm,K,sweeps,section,mass_kg_m,"
         "class,governing,ratio,passes,warning\n";
}

std::string SummaryRow(const std::string& id, const DesignResult& r, bool loads) {
  const RowCheck& final = r.iteration.final;
  // A section refused for its class shows "class 4" as its governing check and an empty ratio.
  bool class4 = final.ClassRefused();
  FinalWarnings w = Warnings(r);
  bool passes = w.passes();
  DesignInputs in = NamedInputs(r);
  // Without loads this is empty and Appended adds nothing.
  std::vector<std::string> more = loads ? LoadFields(r) : std::vector<std::string>();
  return Join(Appended({id, DesignName(r.kind), NamesOf(r.rules.set).option, ShortestNumber(r.rules.Fy),
               Optional(in.Cf), Optional(in.Mf), Optional(in.Vf), Optional(in.L),
               Optional(in.Lu), Optional(r.K),
               std::to_string(r.iteration.sweeps), Designation(r.chosen),
               ShortestNumber(r.chosen.mass), std::to_string(final.shapeclass),
               class4 ? "class 4" : final.governing,
               class4 ? std::string() : ShortestNumber(final.ratio), passes ? "yes" : "no",
               Warning(w)}, more));
}

std::string SummaryErrorRow(const std::string& id, const std::string& design, const Rules& rules,
                            const std::string& reason, bool loads) {
  std::vector<std::string> more(loads ? 3 : 0);
  // The twelve empty fields stand for Cf_kN to ratio, so that "error" falls under passes and the
  // reason under warning.
  return Join(Appended({id, design, NamesOf(rules.set).option, ShortestNumber(rules.Fy), "", "",
                        "", "", "", "", "", "", "", "", "", "", "error", reason},
                       more));
}

}  // namespace quelt
