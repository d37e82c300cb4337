/*
 * Turns a completed design into the data of its calculation sheet, mostly as finished text.
 * BuildSheet fills the heading, inputs and result, then takes one of two paths: a section checked
 * as named gets a sentence, while a searched one gets its sweeps, the chart's points and the
 * lighter rows passed over. The checks come last, each with its reference. Rows of the last sweep
 * are matched to the section table by index, so the table must be the one the design searched.
 */
#include "sheet/SheetBuild.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "sheet/SheetChecks.h"
#include "sheet/SheetDiagram.h"
#include "sheet/SheetInputs.h"
#include "text/Numbers.h"

namespace quelt {

namespace {

SheetResult ResultOf(const DesignResult& r) {
  const RowCheck& final = r.iteration.final;
  FinalWarnings w = Warnings(r);
  SheetResult out;
  out.designation = Designation(r.chosen);
  out.mass = r.chosen.mass;
  out.shapeclass = std::to_string(final.shapeclass);
  out.governing = w.class4 ? "class 4" : final.governing;
  // A class 4 choice leaves the ratio unset, just as its governing text gives way to "class 4".
  if (!w.class4) out.ratio = final.ratio;
  out.passes = w.passes();
  if (w.class4) out.warnings.push_back("Warning CLASS 4 CHOSEN!");
  if (w.nonewithin) out.warnings.push_back("No section within the limits passes.");
  if (w.fails) out.warnings.push_back("Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!");
  return out;
}

// Each sweep with its K and selection; the refinements follow the sweeps
// that did not end in a restart, in order, and none follows the last.
std::vector<SheetSweep> SweepsOf(const DesignResult& r, const SectionTable& sections) {
  const Member member = KindInfo(r.kind).member;
  std::vector<SheetSweep> sweeps;
  const std::vector<SweepRecord>& history = r.iteration.history;
  // Counts refinements apart from sweeps, since some sweeps have none. With four sweeps and the
  // second restarted, the first takes framing 0, the second none, the third framing 1 and the last
  // none.
  std::size_t next = 0;
  for (std::size_t i = 0; i < history.size(); ++i) {
    SheetSweep s;
    s.K = Ratio(history[i].K);
    s.selected = Designation(sections[history[i].selected]);
    // The flag goes on the sweep that begins after a restart, not on the one that ended in it.
    s.restart = i > 0 && history[i - 1].restarted;
    bool last = i + 1 == history.size();
    if (!last && !history[i].restarted && next < r.framings.size()) {
      s.refinement = AnswersOf(member, r.framings[next++], sections);
    }
    sweeps.push_back(std::move(s));
  }
  return sweeps;
}

// How the own-K search found the chosen section's K, in a sentence.
std::string OwnKText(const DesignResult& r) {
  const std::string K = Ratio(r.K ? *r.K : std::nan(""));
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
  // Reached only for a framed K, the one case that leaves the switch without returning, so framedK
  // must be set here.
  const FramedK& f = *r.framedK;
  std::string lower =
      "G = " + Quantity(f.Glow) + " at the lower end" + (f.grounded ? " (pinned to the ground)" : "");
  return "K of " + Designation(r.chosen) +
         " from its own stiffness and the framing members: " + lower + ", G = " + Quantity(f.Gup) +
         " at the upper end, K = " + Ratio(f.K) +
         " (each section is checked under the K of its own stiffness).";
}

// The order matters: class 4 is named before any failed check, and exclusion is given as the
// reason only for a row that passed its checks.
std::string Reason(const RowCheck& c, bool excluded) {
  if (c.ClassRefused()) return "class 4";
  if (!c.passes) return std::string("fails ") + c.governing;
  if (excluded) return "excluded: did not pass under the K refined from it";
  return "not accepted";
}

std::string Millimetres(double value) { return WithUnit(Quantity(value), "mm"); }

// Why a row outside the limits was no candidate, with the numbers of the
// report's line.
std::string LeftOutReason(const Section& s, LeftOut why, const Candidates& c) {
  switch (why) {
    case LeftOut::Deep:
      return "left out: d = " + Millimetres(s.d) + " > " + Millimetres(*c.maxdepth);
    case LeftOut::Shallow:
      return "left out: d = " + Millimetres(s.d) + " < " + Millimetres(*c.mindepth);
    case LeftOut::Wide:
      return "left out: b = " + Millimetres(s.b) + " > " + Millimetres(*c.maxwidth);
    case LeftOut::Unlisted: return "left out: not in the list of sections";
    case LeftOut::Within: break;
  }
  return "";
}

// A row left out of the search has no ratio to draw: the chart leaves it
// out, and a lighter one says why it was no candidate.
void RowsOf(const DesignResult& r, const SectionTable& sections, SheetData& d) {
  // Row j of the last sweep belongs to sections[j].
  const std::vector<RowCheck>& rows = r.iteration.lastsweep;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const RowCheck& c = rows[j];
    const Section& s = sections[j];
    if (c.leftout != LeftOut::Within) {
      // Strictly lighter: beside a chosen section of 60 kg/m, a row of 52 is listed and another of
      // 60 is not.
      if (s.mass < r.chosen.mass) {
        d.lighter.push_back({Designation(s), s.mass, "", "", std::nullopt,
                             LeftOutReason(s, c.leftout, CandidatesOf(r))});
      }
      continue;
    }
    SheetPoint p{Designation(s), s.mass, std::nullopt, c.Passes(),
                 static_cast<int>(j) == r.iteration.chosen};
    // A class 4 row keeps an empty ratio but is still added to the chart.
    if (!c.ClassRefused()) p.ratio = c.ratio;
    if (s.mass < r.chosen.mass) {
      // The list of exclusions may be shorter than the rows; a row beyond its end counts as not
      // excluded.
      bool excluded = j < r.iteration.excluded.size() && r.iteration.excluded[j];
      d.lighter.push_back({p.designation, p.mass, std::to_string(c.shapeclass),
                           c.ClassRefused() ? "class 4" : c.governing, p.ratio,
                           Reason(c, excluded)});
    }
    // Moved only now, because the entry for a lighter row above still reads the point.
    d.chart.push_back(std::move(p));
  }
}

}  // namespace

SheetData BuildSheet(const DesignResult& result, const SectionTable& sections,
                     const std::optional<std::string>& id) {
  SheetData d;
  d.heading = {KindInfo(result.kind).heading, NamesOf(result.rules.set).title,
               ShortestNumber(result.rules.Fy), id};
  d.inputs = InputsOf(result);
  d.result = ResultOf(result);
  // A K source is set when the own-K search ran; its framing answers are shown once, from the
  // first record, rather than sweep by sweep.
  if (result.Ksource) {
    d.ownK = OwnKText(result);
    if (!result.framings.empty()) {
      d.framing = AnswersOf(KindInfo(result.kind).member, result.framings.front(), sections);
    }
  }
  if (result.iteration.checked) {
    d.checked = Designation(result.chosen) + " is checked as named, with no search" +
                (result.K ? ", under K = " + Ratio(*result.K) : std::string()) + ".";
    // With a K source the framing was already filled in above.
    if (!result.Ksource && !result.framings.empty()) {
      d.framing = AnswersOf(KindInfo(result.kind).member, result.framings.front(), sections);
    }
  } else {
    // Without a K there are no sweeps to show, but the rows are still charted.
    if (result.K) d.sweeps = SweepsOf(result, sections);
    RowsOf(result, sections, d);
  }
  d.diagram = DiagramOf(result);
  // The moment gradient factor, worked out before the search, comes first.
  const CheckList before = InputChecks(result);
  // The list holds pointers, so the input checks are kept in a named local that outlives the loop.
  const CheckList* lists[] = {&before, &result.iteration.checks};
  for (const CheckList* checks : lists) {
    for (const Check& c : *checks) {
      d.checks.push_back(LineOf(c));
      // Set after the line is built, since the reference depends on the whole result and not on
      // the check alone.
      d.checks.back().reference = ReferenceOf(result, c);
    }
  }
  return d;
}

}  // namespace quelt
