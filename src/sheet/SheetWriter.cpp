#include "sheet/SheetWriter.h"

#include <algorithm>
#include <vector>

#include "sheet/Html.h"
#include "sheet/SheetChart.h"
#include "sheet/SheetDiagram.h"

namespace quelt {

namespace {

// Screen first; in print each design starts a page, table headers repeat on
// every page, the chart takes the page's width, and the program's version and
// the page number stand at the foot of each page.
constexpr const char* kStyle = R"(:root { color-scheme: light; }
body { font: 14px/1.4 system-ui, "Segoe UI", "Helvetica Neue", Arial, sans-serif; color: #111; background: #fff; max-width: 62rem; margin: 1.5rem auto; padding: 0 1rem; }
h1 { font-size: 1.5rem; margin: 0 0 .25rem; }
h2 { font-size: 1.3rem; margin: 0 0 .25rem; }
h3 { font-size: 1.05rem; margin: 1.2rem 0 .4rem; }
header.page p { margin: 0 0 1rem; color: #444; }
section.design, section.error { border-top: 2px solid #333; padding-top: 1rem; margin-top: 2rem; }
p.rules { margin: 0; color: #333; }
table { border-collapse: collapse; width: 100%; margin: .25rem 0; }
th, td { border: 1px solid #bbb; padding: .2rem .4rem; text-align: left; vertical-align: top; }
thead th { background: #eee; }
td.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.checks { table-layout: fixed; }
table.checks th:nth-child(1) { width: 12%; }
table.checks th:nth-child(2) { width: 17%; }
table.checks th:nth-child(3) { width: 22%; }
table.checks th:nth-child(4), table.checks th:nth-child(5) { width: 12%; }
table.checks th:nth-child(6) { width: 7%; }
table.checks th:nth-child(7) { width: 18%; }
table.checks td { overflow-wrap: anywhere; }
table.checks td.num { white-space: normal; }
td.formula { font-family: ui-monospace, Consolas, "DejaVu Sans Mono", monospace; font-size: .9em; overflow-wrap: anywhere; }
td.ok, p.ok { color: #1a6e2e; font-weight: bold; }
td.fail, p.fail { color: #b3261e; font-weight: bold; }
p.verdict { font-weight: bold; padding: .3rem .6rem; border-left: .4rem solid; margin: .4rem 0; }
figure.chart { margin: .5rem 0; }
figure.chart svg { display: block; width: 100%; max-width: 760px; height: auto; }
figure.chart figcaption { font-size: .9em; color: #333; }
svg text { font-size: 12px; fill: #222; }
.point.pass .shape, .legend.pass .shape { fill: #1a7f37; }
.point.fail .shape, .legend.fail .shape { fill: none; stroke: #c62828; stroke-width: 2; }
.point.c4 .shape, .legend.c4 .shape { fill: #777; }
.above { fill: #e65100; }
.ring { fill: none; stroke: #1f3f99; stroke-width: 2; }
svg text.label { font-weight: bold; fill: #1f3f99; }
.band { fill: #eee; stroke: #ccc; }
.axis, .tick { stroke: #333; }
.grid { stroke: #ddd; }
.limit { stroke: #333; stroke-dasharray: 6 4; }
@media print {
  body { font-size: 10pt; max-width: none; margin: 0; padding: 0; print-color-adjust: exact; -webkit-print-color-adjust: exact; }
  header.page { display: none; }
  section.design { break-before: page; border-top: none; padding-top: 0; margin-top: 0; }
  section.design + section.error { break-before: page; }
  thead { display: table-header-group; }
  tr, figure.chart { break-inside: avoid; }
  h2, h3 { break-after: avoid; }
  figure.chart svg { max-width: 100%; }
}
)";

// The version as a CSS string: only the characters a version is made of.
std::string CssText(const std::string& text) {
  std::string out;
  for (char c : text) {
    bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                 c == '.' || c == '-' || c == '+' || c == '_' || c == ' ';
    if (plain) out += c;
  }
  return out;
}

void Heading(Html& html, const SheetHeading& h) {
  html.Element("h2", h.id ? h.design + ": " + *h.id : h.design);
  html.Element("p", "Rules: " + h.rules + ", Fy = " + h.Fy + " MPa", {{"class", "rules"}});
}

void Inputs(Html& html, const std::vector<SheetInput>& inputs) {
  html.Element("h3", "Inputs");
  StartTable(html, "inputs", {"Symbol", "Value", "Unit", "Meaning"});
  for (const SheetInput& in : inputs) {
    Row(html, {{in.symbol}, {in.value, "num"}, {in.unit}, {in.meaning}});
  }
  EndTable(html);
}

void Result(Html& html, const SheetResult& r) {
  html.Element("h3", "Result");
  StartTable(html, "result", {"Section", "Mass (kg/m)", "Class", "Governing check", "Ratio"});
  Row(html, {{r.designation},
             {Fixed(r.mass), "num"},
             {r.shapeclass},
             {r.governing},
             {r.ratio ? Fixed(*r.ratio) : kNoValue, "num"}});
  EndTable(html);
  if (r.passes) html.Element("p", "\xE2\x9C\x93 Verdict: passes", {{"class", "verdict ok"}});
  for (const std::string& warning : r.warnings) {
    html.Element("p", "\xE2\x9C\x97 Verdict: " + warning, {{"class", "verdict fail"}});
  }
}

std::string Answers(const std::vector<SheetAnswer>& answers) {
  std::string text = "K refined from ";
  for (std::size_t i = 0; i < answers.size(); ++i) {
    text += (i > 0 ? "; " : "") + answers[i].question + ": " + answers[i].answer;
  }
  return text;
}

void Framing(Html& html, const SheetData& data) {
  if (data.framing) {
    std::string text = "Framing members, asked once: ";
    for (std::size_t i = 0; i < data.framing->size(); ++i) {
      const SheetAnswer& a = (*data.framing)[i];
      text += (i > 0 ? "; " : "") + a.question + ": " + a.answer;
    }
    html.Element("p", text + ".");
  }
  if (data.ownK) html.Element("p", *data.ownK);
}

void EffectiveLength(Html& html, const SheetData& data) {
  const std::vector<SheetSweep>& sweeps = *data.sweeps;
  html.Element("h3", "Effective length");
  StartTable(html, "sweeps", {"Sweep", "K", "Section selected", "Then"});
  for (std::size_t i = 0; i < sweeps.size(); ++i) {
    const SheetSweep& s = sweeps[i];
    std::string number = std::to_string(i + 1) + (s.restart ? " (restart)" : "");
    bool last = i + 1 == sweeps.size();
    std::string then = s.refinement ? Answers(*s.refinement)
                       : data.ownK  ? "each section at its own K: final block"
                       : last       ? "the selection held: final block"
                                    : "the selection did not pass: searched again";
    Row(html, {{number}, {s.K, "num"}, {s.selected}, {then}});
  }
  EndTable(html);
  Framing(html, data);
}

// A named section: what it was checked under, in place of the search.
void Checked(Html& html, const SheetData& data) {
  html.Element("h3", "The check");
  html.Element("p", *data.checked);
  Framing(html, data);
}

const char* VerdictText(Verdict v) {
  return v == Verdict::Ok ? "OK" : v == Verdict::Fail ? "FAIL" : "";
}

const char* VerdictClass(Verdict v) {
  return v == Verdict::Ok ? "ok" : v == Verdict::Fail ? "fail" : nullptr;
}

void Calculation(Html& html, const std::string& designation,
                 const std::vector<SheetCheck>& checks) {
  html.Element("h3", "Calculation of " + designation);
  StartTable(
      html, "checks",
      {"Check", "Formula", "With the numbers", "Result", "Limit", "Verdict", "Clause or note"});
  for (const SheetCheck& c : checks) {
    Row(html, {{c.name},
               {c.symbols, "formula"},
               {c.numbers, "formula"},
               {c.result, "num"},
               {c.limit},
               {VerdictText(c.verdict), VerdictClass(c.verdict)},
               {c.reference}});
  }
  EndTable(html);
}

void Lighter(Html& html, const std::string& designation, std::vector<SheetLighter> lighter) {
  html.Element("h3", "Why nothing lighter");
  if (lighter.empty()) {
    html.Element("p", "No section of the last sweep is lighter than " + designation + ".");
    return;
  }
  std::stable_sort(
      lighter.begin(), lighter.end(),
      [](const SheetLighter& a, const SheetLighter& b) { return a.mass < b.mass; });
  StartTable(html, "lighter",
             {"Section", "Mass (kg/m)", "Class", "Governing check", "Ratio", "Refused because"});
  for (const SheetLighter& s : lighter) {
    Row(html, {{s.designation},
               {Fixed(s.mass), "num"},
               {s.shapeclass},
               {s.governing},
               {s.ratio ? Fixed(*s.ratio) : kNoValue, "num"},
               {s.reason, "fail"}});
  }
  EndTable(html);
}

}  // namespace

void WriteSheetStart(std::ostream& out, const std::string& version) {
  std::string text;
  Html html(text);
  html.Markup("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n");
  html.Empty("meta", {{"charset", "utf-8"}});
  html.Empty("meta", {{"http-equiv", "Content-Security-Policy"},
                      {"content", "default-src 'none'; style-src 'unsafe-inline'"}});
  html.Empty("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}});
  html.Empty("meta", {{"name", "generator"}, {"content", "quelt " + version}});
  html.Element("title", "QUELT calculation sheet");
  html.Markup("\n<style>\n");
  html.Markup(kStyle);
  html.Markup("@page { margin: 14mm 12mm; @bottom-right { content: \"quelt " + CssText(version) +
              ", page \" counter(page) \" of \" counter(pages); font-size: 8pt; } }\n");
  html.Markup("</style>\n</head>\n<body>\n");
  html.Open("header", {{"class", "page"}});
  html.Element("h1", "Calculation sheet");
  html.Element("p", "Written by quelt " + version +
                        ". Print it from the browser (Print, then Save as PDF): each design "
                        "starts on a new page.");
  html.Close();
  html.Markup("<main>\n");
  out << text;
}

void WriteSheetDesign(std::ostream& out, const SheetData& data) {
  std::string text;
  text.reserve(1 << 16);
  Html html(text);
  html.Open("section", {{"class", "design"}});
  Heading(html, data.heading);
  Inputs(html, data.inputs);
  Result(html, data.result);
  if (data.checked) {
    Checked(html, data);
  } else {
    if (data.sweeps) EffectiveLength(html, data);
    html.Element("h3", "The search");
    WriteSearchChart(html, data.chart);
  }
  if (data.diagram) WriteMomentDiagram(html, *data.diagram);
  Calculation(html, data.result.designation, data.checks);
  if (!data.checked) Lighter(html, data.result.designation, data.lighter);
  html.Close();
  out << text;
}

void WriteSheetError(std::ostream& out, const std::string& id, const std::string& reason) {
  std::string text;
  Html html(text);
  html.Open("section", {{"class", "error"}});
  html.Element("h2", "Not designed: " + id);
  html.Element("p", reason, {{"class", "fail"}});
  html.Close();
  out << text;
}

void WriteSheetEnd(std::ostream& out) { out << "</main>\n</body>\n</html>\n"; }

}  // namespace quelt
