/*
 * Turns finished designs into the parts of one HTML page and streams them; nothing here designs or
 * checks a section. WriteSheetStart comes first and WriteSheetEnd last, because the first leaves
 * body and main open for the other to close. Designs, errors and a schedule go between them, and a
 * schedule's rows go between its own start and end. Apart from WriteSheetEnd, each writer builds
 * its part in a local string through an Html object and hands it to the stream in one insertion.
 * No state is kept between calls, and an exception while a part is being built leaves the stream
 * without a piece of it.
 */
#include "sheet/SheetWriter.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "sheet/Html.h"
#include "sheet/SheetChart.h"
#include "sheet/SheetDiagram.h"

namespace quelt {

namespace {

// Screen first; in print each design starts a page and, in the smaller type
// and the narrower chart of print, fits two Letter pages with the chart on
// the first; table headers repeat on every page. A number and its unit are
// joined by a space that does not break, and nothing breaks inside a word,
// so no number is cut across lines. The page's margins (PageBoxes) hold the
// title block and the page number.
constexpr const char* kStyle = R"(:root { color-scheme: light; }
body { font: 14px/1.4 system-ui, "Segoe UI", "Helvetica Neue", Arial, sans-serif; color: #111; background: #fff; max-width: 62rem; margin: 1.5rem auto; padding: 0 1rem; }
h1 { font-size: 1.5rem; margin: 0 0 .25rem; }
h2 { font-size: 1.3rem; margin: 0 0 .25rem; }
h3 { font-size: 1.05rem; margin: 1.2rem 0 .4rem; }
header.page p.howto { margin: 0 0 1rem; color: #444; }
dl.titleblock { display: grid; grid-template-columns: max-content 1fr max-content 1fr; gap: .2rem .8rem; margin: .5rem 0 1rem; border: 1px solid #333; padding: .4rem .6rem; }
dl.titleblock dt { font-weight: bold; }
dl.titleblock dd { margin: 0; min-height: 1.2em; }
dl.titleblock dd.blank { border-bottom: 1px solid #333; }
section.design, section.error { border-top: 2px solid #333; padding-top: 1rem; margin-top: 2rem; }
p.rules { margin: 0; color: #333; }
table { border-collapse: collapse; width: 100%; margin: .25rem 0; }
th, td { border: 1px solid #bbb; padding: .2rem .4rem; text-align: left; vertical-align: top; }
thead th { background: #eee; }
td.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.checks { table-layout: fixed; }
table.checks th:nth-child(1) { width: 14%; }
table.checks th:nth-child(2) { width: 17%; }
table.checks th:nth-child(3) { width: 23%; }
table.checks th:nth-child(4) { width: 9%; }
table.checks th:nth-child(5) { width: 8%; }
table.checks th:nth-child(6) { width: 5%; }
table.checks th:nth-child(7) { width: 24%; }
table.checks td { overflow-wrap: normal; word-break: normal; hyphens: manual; }
table.checks td.num { white-space: normal; }
td.formula { font-family: ui-monospace, Consolas, "DejaVu Sans Mono", monospace; font-size: .9em; }
td.ok, p.ok { color: #1a6e2e; font-weight: bold; }
td.util-green { background: #d4edda; }
td.util-amber { background: #ffe8a8; }
td.util-red { background: #f8c9c4; }
td.util-error { color: #b3261e; }
p.counts { font-weight: bold; }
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
  body { font-size: 8pt; line-height: 1.2; max-width: none; margin: 0; padding: 0; print-color-adjust: exact; -webkit-print-color-adjust: exact; }
  header.page p.howto { display: none; }
  section.design, section.error { break-before: page; border-top: none; padding-top: 0; margin-top: 0; }
  h1 { font-size: 13pt; }
  h2 { font-size: 11pt; }
  h3 { font-size: 9pt; margin: .5rem 0 .2rem; }
  th, td { padding: .05rem .25rem; }
  table.checks { font-size: 7pt; line-height: 1.15; }
  td.formula { font-size: 6.5pt; }
  p.verdict { margin: .2rem 0; padding: .1rem .4rem; }
  thead { display: table-header-group; }
  tr, figure.chart { break-inside: avoid; }
  h2, h3 { break-after: avoid; }
  figure.chart { margin: .2rem 0; }
  figure.chart svg { width: 58%; max-width: 58%; }
}
)";

// An empty field of the title block in the printed header: a line to write on.
constexpr const char* kBlank = "____________";

// Only a string of no characters counts as empty; a field of spaces is printed as it stands.
std::string OrBlank(const std::string& text) { return text.empty() ? kBlank : text; }

// The title block at the head of every printed page, in two lines, and "page
// N of M" at its foot, in the page's margins.
std::string PageBoxes(const std::string& version, const SheetTitle& t) {
  std::string project = "Project: " + OrBlank(t.project) + "   Job: " + OrBlank(t.job);
  std::string people = "Designer: " + OrBlank(t.designer) + "   Checker: " + OrBlank(t.checker) +
                       "   Date: " + OrBlank(t.date);
  std::string program = "quelt " + version;
  std::string rules = t.rules + ", Fy = " + t.Fy + " MPa";
  // In CSS, "\a " is an escaped line feed, and the space after the a ends the escape. It breaks
  // the line only under white-space: pre, which also keeps the three spaces between the fields;
  // without it both would collapse into single spaces.
  return "@page { margin: 18mm 12mm 14mm; @top-left { content: " + CssString(project) +
         " \"\\a \" " + CssString(people) +
         "; white-space: pre; font-size: 8pt; } @top-right { content: " + CssString(program) +
         " \"\\a \" " + CssString(rules) +
         "; white-space: pre; text-align: right; font-size: 8pt; } @bottom-right { content: "
         "\"page \" counter(page) \" of \" counter(pages); font-size: 8pt; } }\n";
}

// The title block of the first page; an empty field is a line to fill in by
// hand.
void TitleBlock(Html& html, const std::string& version, const SheetTitle& t) {
  // The order is the layout: the style sheet's grid has four columns, so two name and value pairs
  // share a line, Project beside Job number, Designer beside Checker. An odd number of fields
  // would leave the last line half filled. The values are strings, not references, because some
  // are built here as temporaries.
  const std::pair<const char*, std::string> fields[] = {
      {"Project", t.project},
      {"Job number", t.job},
      {"Designer", t.designer},
      {"Checker", t.checker},
      {"Date", t.date},
      {"Program", "quelt " + version},
      {"Rules", t.rules},
      {"Fy", WithUnit(t.Fy, "MPa")},
  };
  html.Open("dl", {{"class", "titleblock"}});
  for (const auto& [name, value] : fields) {
    html.Element("dt", name);
    // The class draws the line to write on as a bottom border, and the style's min-height keeps
    // the empty cell from collapsing.
    if (value.empty()) {
      html.Element("dd", "", {{"class", "blank"}});
    } else {
      html.Element("dd", value);
    }
  }
  html.Close();
}

// The colour of a member's ratio as the schedule prints it: green up to
// 0.90, amber above 0.90 up to 1.00, red above 1.00 or where the member does
// not pass.
const char* UtilisationClass(const ScheduleEntry& e) {
  // Tested before the ratio is read, so a member that fails is red even at a low ratio, and a
  // missing ratio is never dereferenced.
  if (!e.passes || !e.ratio) return "num util-red";
  // The printed text is read back so that colour and number agree: a ratio stored slightly above
  // 0.9 but printed as 0.90 is green, since "0.90" reads to the same double as the literal 0.9.
  double shown = std::strtod(Ratio(*e.ratio).c_str(), nullptr);
  if (shown <= 0.9) return "num util-green";
  if (shown <= 1.0) return "num util-amber";
  return "num util-red";
}

// The total is the sum of the three counts, so each member must be counted in exactly one. Only 1
// takes the singular: 1, 0 and 0 give "1 member: 1 passes, 0 do not, 0 not designed".
std::string CountsText(const ScheduleCounts& c) {
  long members = c.passing + c.failing + c.errors;
  return std::to_string(members) + (members == 1 ? " member: " : " members: ") +
         std::to_string(c.passing) + (c.passing == 1 ? " passes, " : " pass, ") +
         std::to_string(c.failing) + (c.failing == 1 ? " does not, " : " do not, ") +
         std::to_string(c.errors) + " not designed";
}

void Heading(Html& html, const SheetHeading& h) {
  // Without an id the heading is the design's name alone, with no colon left hanging.
  html.Element("h2", h.id ? h.design + ": " + *h.id : h.design);
  html.Element("p", "Rules: " + h.rules + ", Fy = " + h.Fy + " MPa", {{"class", "rules"}});
}

void Inputs(Html& html, const std::vector<SheetInput>& inputs) {
  html.Element("h3", "Inputs");
  StartTable(html, "inputs", {"Symbol", "Value", "Unit", "Meaning"});
  for (const SheetInput& in : inputs) {
    // The second value of a cell is its class; "num" aligns the figures right and keeps them on
    // one line.
    Row(html, {{in.symbol}, {in.value, "num"}, {in.unit}, {in.meaning}});
  }
  EndTable(html);
}

void Result(Html& html, const SheetResult& r) {
  html.Element("h3", "Result");
  StartTable(html, "result", {"Section", "Mass (kg/m)", "Class", "Governing check", "Ratio"});
  Row(html, {{r.designation},
             {Quantity(r.mass), "num"},
             {r.shapeclass},
             {r.governing},
             {r.ratio ? Ratio(*r.ratio) : kNoValue, "num"}});
  EndTable(html);
  // The escaped bytes are UTF-8, which the charset meta written by WriteSheetStart declares. The
  // space after them also ends the hex escape.
  if (r.passes) html.Element("p", "\xE2\x9C\x93 Verdict: passes", {{"class", "verdict ok"}});
  // Each warning gets a verdict paragraph of its own, so one section can show several.
  for (const std::string& warning : r.warnings) {
    html.Element("p", "\xE2\x9C\x97 Verdict: " + warning, {{"class", "verdict fail"}});
  }
}

std::string Answers(const std::vector<SheetAnswer>& answers) {
  std::string text = "K refined from ";
  for (std::size_t i = 0; i < answers.size(); ++i) {
    // The separator goes before every answer but the first, giving "K refined from" one question
    // and answer, then "; " and the next.
    text += (i > 0 ? "; " : "") + answers[i].question + ": " + answers[i].answer;
  }
  return text;
}

void Framing(Html& html, const SheetData& data) {
  // The two paragraphs are independent: either, both or neither may appear, under the sweeps table
  // or under a named section's check.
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
  // The caller must have tested data.sweeps, as WriteSheetDesign does.
  const std::vector<SheetSweep>& sweeps = *data.sweeps;
  html.Element("h3", "Effective length");
  StartTable(html, "sweeps", {"Sweep", "K", "Section selected", "Then"});
  for (std::size_t i = 0; i < sweeps.size(); ++i) {
    const SheetSweep& s = sweeps[i];
    std::string number = std::to_string(i + 1) + (s.restart ? " (restart)" : "");
    bool last = i + 1 == sweeps.size();
    // The order of the tests decides the text. A sweep's own refinement comes first, then a K for
    // each section, and only then its place in the list. With three sweeps and neither of the
    // first two, sweeps 1 and 2 read "searched again" and sweep 3 reads "the selection held".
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
  // Dereferenced without a test: WriteSheetDesign calls this only when data.checked is set.
  html.Element("p", *data.checked);
  Framing(html, data);
}

const char* VerdictText(Verdict v) {
  // A verdict that is neither Ok nor Fail leaves its cell empty, and VerdictClass then gives it no
  // class.
  return v == Verdict::Ok ? "OK" : v == Verdict::Fail ? "FAIL" : "";
}

const char* VerdictClass(Verdict v) {
  return v == Verdict::Ok ? "ok" : v == Verdict::Fail ? "fail" : nullptr;
}

void Calculation(Html& html, const std::string& designation,
                 const std::vector<SheetCheck>& checks) {
  html.Element("h3", "Calculation of " + designation);
  // The style sheet fixes the widths of these seven columns by position, adding up to 100%. A
  // column added, removed or moved here needs its width changed there too.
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

// The lighter sections nearest in mass, by mass, then one line for the rest
// with the lightest of them: the nearest say why nothing lighter would do.
void Lighter(Html& html, const std::string& designation, std::vector<SheetLighter> lighter) {
  html.Element("h3", "Why nothing lighter");
  if (lighter.empty()) {
    html.Element("p", "No section of the last sweep is lighter than " + designation + ".");
    return;
  }
  // The list is this function's own copy, so sorting leaves the caller's data alone. A stable sort
  // keeps sections of equal mass in the order they came, so the page's bytes do not depend on the
  // library's sort.
  std::stable_sort(
      lighter.begin(), lighter.end(),
      [](const SheetLighter& a, const SheetLighter& b) { return a.mass < b.mass; });
  // The sizes are unsigned, so the comparison comes first: 3 - 5 would wrap to a huge number. With
  // 8 lighter sections rest is 3, and rows 3 to 7, the five heaviest, go into the table.
  std::size_t rest = lighter.size() > kNearestLighter ? lighter.size() - kNearestLighter : 0;
  StartTable(html, "lighter",
             {"Section", "Mass (kg/m)", "Class", "Governing check", "Ratio", "Refused because"});
  for (std::size_t i = rest; i < lighter.size(); ++i) {
    const SheetLighter& s = lighter[i];
    Row(html, {{s.designation},
               {Quantity(s.mass), "num"},
               {s.shapeclass},
               {s.governing},
               {s.ratio ? Ratio(*s.ratio) : kNoValue, "num"},
               {s.reason, "fail"}});
  }
  EndTable(html);
  if (rest == 0) return;
  // After the sort the first entry is the lightest, and as rest is above 0 it is not one of the
  // table's rows.
  const SheetLighter& lightest = lighter.front();
  // A row the limits left out has no check: its reason stands for one.
  std::string check = lightest.governing.empty() ? lightest.reason
                      : lightest.ratio ? lightest.governing + " " + Ratio(*lightest.ratio)
                                       : lightest.governing;
  bool leftout = false;
  // One row without a governing check among those summed up is enough to change the wording for
  // all of them.
  for (std::size_t i = 0; i < rest; ++i) leftout = leftout || lighter[i].governing.empty();
  const char* refused = rest > 1  ? (leftout ? " lighter sections that fail or are left out"
                                             : " lighter sections that fail")
                        : leftout ? " lighter section left out"
                                  : " lighter section that fails";
  // With three rows that all have a governing check, this reads "and 3 lighter sections that fail
  // (the lightest", then its designation and check.
  html.Element("p",
               "and " + std::to_string(rest) + refused + " (the lightest " +
                   lightest.designation + ": " + check + ")",
               {{"class", "rest"}});
}

}  // namespace

void WriteSheetStart(std::ostream& out, const std::string& version, const SheetTitle& title) {
  std::string text;
  Html html(text);
  html.Markup("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n");
  html.Empty("meta", {{"charset", "utf-8"}});
  // The policy stops the page from loading anything or running scripts; 'unsafe-inline' for styles
  // is what lets the style element below apply. A policy in a meta element governs only what
  // follows it, so it must stay ahead of the style.
  html.Empty("meta", {{"http-equiv", "Content-Security-Policy"},
                      {"content", "default-src 'none'; style-src 'unsafe-inline'"}});
  html.Empty("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}});
  html.Empty("meta", {{"name", "generator"}, {"content", "quelt " + version}});
  html.Element("title", "QUELT calculation sheet");
  html.Markup("\n<style>\n");
  html.Markup(kStyle);
  // Character references are not decoded inside a style element, so the title's fields go in as
  // CSS strings and not as HTML text.
  html.Markup(PageBoxes(version, title));
  html.Markup("</style>\n</head>\n<body>\n");
  html.Open("header", {{"class", "page"}});
  html.Element("h1", "Calculation sheet");
  TitleBlock(html, version, title);
  html.Element("p", "Written by quelt " + version +
                        ". Print it from the browser (Print, then Save as PDF): each design "
                        "starts on a new page.",
               {{"class", "howto"}});
  html.Close();
  // The end tag of main comes from WriteSheetEnd, long after this Html object is gone, so it is
  // written as plain markup and not paired with a Close here.
  html.Markup("<main>\n");
  out << text;
}

void WriteSheetDesign(std::ostream& out, const SheetData& data, const std::string& anchor) {
  std::string text;
  // 65536 bytes up front save repeated regrowth; a longer part still grows as needed.
  text.reserve(1 << 16);
  Html html(text);
  // An id must be unique within a page, so each design or error needs an anchor of its own.
  html.Open("section", {{"class", "design"}, {"id", anchor}});
  Heading(html, data.heading);
  Inputs(html, data.inputs);
  Result(html, data.result);
  // A named section had no search, so its part has neither sweeps nor chart here, nor the list of
  // lighter sections below. The moment diagram and the calculation belong to both kinds.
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

void WriteSheetError(std::ostream& out, const std::string& id, const std::string& reason,
                     const std::string& anchor) {
  std::string text;
  Html html(text);
  // In print the error class starts a new page, just as a design does.
  html.Open("section", {{"class", "error"}, {"id", anchor}});
  html.Element("h2", "Not designed: " + id);
  html.Element("p", reason, {{"class", "fail"}});
  html.Close();
  out << text;
}

void WriteScheduleStart(std::ostream& out) {
  std::string text;
  Html html(text);
  // The section, table and tbody stay open for the rows, and WriteScheduleEnd closes them.
  html.Markup("<section class=\"schedule\">\n");
  html.Element("h2", "Schedule");
  html.Markup("<table class=\"schedule\">\n<thead>\n<tr>");
  // Both kinds of row in WriteScheduleRow write six cells in this order; a column added here has
  // to be added to each.
  for (const char* header :
       {"Member", "Design", "Section", "Governing check", "Ratio", "Verdict"}) {
    html.Element("th", header, {{"scope", "col"}});
  }
  html.Markup("</tr>\n</thead>\n<tbody>\n");
  out << text;
}

void WriteScheduleRow(std::ostream& out, const ScheduleEntry& e) {
  std::string text;
  Html html(text);
  // Tested first: for a member that was not designed, only the name, link, design and reason are
  // read.
  if (e.error) {
    Row(html, {{e.name, nullptr, e.link},
               {e.design},
               {kNoValue},
               {kNoValue},
               {kNoValue, "num"},
               {"not designed: " + *e.error, "util-error"}});
  } else {
    // UtilisationClass brings "num" with its colour, because a cell takes a single class string.
    Row(html, {{e.name, nullptr, e.link},
               {e.design},
               {e.section},
               {e.governing},
               {e.ratio ? Ratio(*e.ratio) : kNoValue, UtilisationClass(e)},
               {e.passes ? "passes" : "does not pass", e.passes ? "ok" : "fail"}});
  }
  out << text;
}

void WriteScheduleEnd(std::ostream& out, const ScheduleCounts& c) {
  std::string text;
  Html html(text);
  // Closes the table before the counts, so that they stand under it as a paragraph inside the
  // section.
  html.Markup("</tbody>\n</table>\n");
  html.Element("p", CountsText(c), {{"class", "counts"}});
  html.Markup("</section>\n");
  out << text;
}

// Closes main, body and html, the three elements that WriteSheetStart leaves open.
void WriteSheetEnd(std::ostream& out) { out << "</main>\n</body>\n</html>\n"; }

}  // namespace quelt
