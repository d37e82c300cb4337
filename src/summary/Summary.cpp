#include "summary/Summary.h"

#include <optional>
#include <vector>

#include "csv/Csv.h"
#include "text/Numbers.h"

namespace quelt {

namespace {

std::string Optional(const std::optional<double>& value) {
  return value ? ShortestNumber(*value) : std::string();
}

std::string Warning(const FinalWarnings& w) {
  std::string text;
  if (w.class4) text = "Warning CLASS 4 CHOSEN!";
  if (w.fails) {
    if (!text.empty()) text += "; ";
    if (w.nonewithin) text += "no section within the limits passes; ";
    text += "Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!";
  }
  return text;
}

std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\n";
}

}  // namespace

std::string SummaryHeader() {
  return "id,design,rules,Fy_MPa,Cf_kN,Mf_kNm,Vf_kN,L_mm,Lu_mm,K,sweeps,section,mass_kg_m,"
         "class,governing,ratio,passes,warning\n";
}

std::string SummaryRow(const std::string& id, const DesignResult& r) {
  const RowCheck& final = r.iteration.final;
  bool class4 = final.ClassRefused();
  FinalWarnings w = Warnings(r);
  bool passes = w.passes();
  DesignInputs in = NamedInputs(r);
  return Join({id, DesignName(r.kind), NamesOf(r.rules.set).option, ShortestNumber(r.rules.Fy),
               Optional(in.Cf), Optional(in.Mf), Optional(in.Vf), Optional(in.L),
               Optional(in.Lu), Optional(r.K),
               std::to_string(r.iteration.sweeps), Designation(r.chosen),
               ShortestNumber(r.chosen.mass), std::to_string(final.shapeclass),
               class4 ? "class 4" : final.governing,
               class4 ? std::string() : ShortestNumber(final.ratio), passes ? "yes" : "no",
               Warning(w)});
}

std::string SummaryErrorRow(const std::string& id, const std::string& design, const Rules& rules,
                            const std::string& reason) {
  return Join({id, design, NamesOf(rules.set).option, ShortestNumber(rules.Fy), "", "", "", "", "", "",
               "", "", "", "", "", "", "error", reason});
}

}  // namespace quelt
