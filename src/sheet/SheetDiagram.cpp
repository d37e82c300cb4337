/*
 * Turns the result of a beam design into plain points along the span, then draws them as an inline
 * SVG. DiagramOf takes the factored loads out of the design's own checks and samples the moment
 * they give. WriteMomentDiagram sees just the SheetDiagram, so whatever the drawing or its caption
 * needs has to be stored there first. Lengths and moments keep their own units until two scaling
 * lambdas map them into the fixed drawing box.
 */
#include "sheet/SheetDiagram.h"

#include <cmath>
#include <string>
#include <variant>

#include "calc/Loads.h"

namespace quelt {

namespace {

// The drawing's own units; the page scales it to its width.
constexpr double kLeft = 40, kRight = 520, kTop = 30, kBottom = 150;
constexpr int kSteps = 100;  // points along the span, the point load's place added

// Rounds to the nearest tenth: 12.34 becomes 123 tenths and "12.3". The sign is taken off before
// the division, since -5 / 10 is 0 in C++ and -0.5 would lose its minus.
std::string At(double v) {
  long long tenths = static_cast<long long>(std::floor(v * 10 + 0.5));
  std::string sign = tenths < 0 ? "-" : "";
  if (tenths < 0) tenths = -tenths;
  return sign + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::optional<SheetDiagram> DiagramOf(const DesignResult& result) {
  const BeamInputs* in = std::get_if<BeamInputs>(&result.inputs);
  if (!in || !in->loads) return std::nullopt;
  const Check* factored = nullptr;
  // A later check of the same kind replaces an earlier one, so the last FactoredLoads check gives
  // the loads and the combination.
  for (const Check& c : result.iteration.checks) {
    if (c.kind == CheckKind::FactoredLoads) factored = &c;
  }
  if (!factored) return std::nullopt;
  const BeamLoads& loads = *in->loads;
  SpanLoads p{factored->values[5], factored->values[6]};
  double a = PointAt(loads, in->L);
  SheetDiagram d;
  d.L = in->L;
  d.cantilever = loads.span == Span::Cantilever;
  d.combination = CombinationName(static_cast<Combination>(factored->form));
  for (int i = 0; i <= kSteps; ++i) {
    double x = (in->L * i) / kSteps;
    // The point load's place, where the diagram has its corner.
    if (!d.cantilever && i > 0 && d.x.back() < a && x > a) {
      // Both comparisons are strict, so a place that falls on a step is not entered twice. With L
      // = 6000 the steps are 60 apart, and a = 2030 goes in between 1980 and 2040.
      d.x.push_back(a);
      d.M.push_back(MomentAt(loads.span, in->L, a, p, a));
    }
    d.x.push_back(x);
    d.M.push_back(MomentAt(loads.span, in->L, a, p, x));
  }
  // The first of equal moments wins; with no moment above zero, Mf and xMf stay 0.
  for (std::size_t i = 0; i < d.x.size(); ++i) {
    if (d.M[i] > d.Mf) {
      d.Mf = d.M[i];
      d.xMf = d.x[i];
    }
  }
  // The check's own value replaces the sampled maximum, so the caption agrees with the
  // calculation's line; the place xMf stays the sampled one.
  for (const Check& c : result.iteration.checks) {
    if (c.kind == CheckKind::FactoredMoment) d.Mf = c.values[0];
  }
  return d;
}

void WriteMomentDiagram(Html& html, const SheetDiagram& d) {
  // Y divides by this: with an Mf of 0 the curve lies flat on the beam's line.
  double top = d.Mf > 0 ? d.Mf : 1;
  auto X = [&](double x) { return kLeft + x / d.L * (kRight - kLeft); };
  // Moments are drawn downward from the beam's line, on the tension side.
  auto Y = [&](double M) { return kTop + M / top * (kBottom - kTop); };
  std::string path = "M" + At(X(0)) + " " + At(Y(0));
  for (std::size_t i = 0; i < d.x.size(); ++i) {
    path += "L" + At(X(d.x[i])) + " " + At(Y(d.M[i]));
  }
  // Back up to the beam's line at the far end and closed along it, so that the fill covers the
  // area between line and curve.
  path += "L" + At(X(d.L)) + " " + At(Y(0)) + "Z";
  html.Open("figure", {{"class", "diagram"}});
  // Small: drawn at its own size, not across the page as the search's chart.
  html.Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                    {"viewBox", "0 0 560 190"},
                    {"width", "560"},
                    {"height", "190"},
                    {"font-size", "13"},
                    {"role", "img"}});
  html.Element("title", "The factored moment along the span (" + d.combination + ")");
  html.Element("desc",
               d.cantilever
                   ? "The span across from the support to the free end, the moment drawn "
                     "down from the beam's line, largest at the support, a dot at Mf."
                   : "The span across from the left support to the right, the moment drawn "
                     "down from the beam's line, a dot at Mf.");
  html.Empty("path", {{"class", "moment"}, {"d", path}, {"fill", "#dde6f0"}, {"stroke", "#1f4e79"}});
  html.Empty("line", {{"class", "beam"},
                      {"x1", At(X(0))},
                      {"y1", At(kTop)},
                      {"x2", At(X(d.L))},
                      {"y2", At(kTop)},
                      {"stroke", "#000"}});
  html.Empty("circle", {{"class", "mf"}, {"cx", At(X(d.xMf))}, {"cy", At(Y(d.Mf))}, {"r", "4"}});
  html.Element("text", "Mf = " + WithUnit(Quantity(d.Mf), "kNm"),
               {{"x", At(X(d.xMf))}, {"y", At(Y(d.Mf) + 20)}, {"text-anchor", "middle"}});
  html.Element("text", d.cantilever ? "support" : "0",
               {{"x", At(X(0))}, {"y", At(kTop - 8)}, {"text-anchor", "start"}});
  html.Element("text", "L = " + WithUnit(Quantity(d.L), "mm"),
               {{"x", At(X(d.L))}, {"y", At(kTop - 8)}, {"text-anchor", "end"}});
  html.Close();
  html.Element("figcaption", "The moment along the span under the factored loads of " +
                                 d.combination + ", which give Mf = " + WithUnit(Quantity(d.Mf), "kNm") +
                                 " at " + WithUnit(Quantity(d.xMf), "mm") +
                                 (d.cantilever ? " from the support." : " from the left support."));
  html.Close();
}

}  // namespace quelt
