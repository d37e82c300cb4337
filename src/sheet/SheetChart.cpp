#include "sheet/SheetChart.h"

#include <cmath>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

#include "console/Format.h"

namespace quelt {

namespace {

// The drawing's own units (the viewBox); the page scales it to its width.
constexpr double kLeft = 72, kRight = 736;         // the plot across
constexpr double kBandTop = 40, kBandBottom = 66;  // the class-4 band
// SVG's y grows downward, so ratio 0 has the larger value. One unit of ratio is 155 units high,
// which puts the limit 1.0 at y 241.
constexpr double kTop = 86, kBottom = 396;         // ratio 2 and ratio 0
constexpr double kTopRatio = 2;                    // higher ratios are drawn here

// One decimal, rounded half up: the drawing needs no more, and plain IEEE
// arithmetic gives the same digits on every platform.
std::string Coordinate(double v) {
  if (!(v > -100000)) v = -100000;
  if (v > 100000) v = 100000;
  long long tenths = static_cast<long long>(std::floor(v * 10 + 0.5));
  char text[24];
  char* end = text;
  if (tenths < 0) {
    *end++ = '-';
    tenths = -tenths;
  }
  end = std::to_chars(end, text + sizeof text - 2, tenths / 10).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + tenths % 10);
  return std::string(text, end);
}

// A tick label: the "%lf" text without trailing zeros, every figure of it
// kept, so that a tick names exactly where it stands.
std::string TickText(double v) {
  char fixed[kLongestFixed];
  std::string text(fixed, FormatFixed(fixed, v));
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// `value`, or `otherwise` where it is not a finite number.
double FiniteOr(double value, double otherwise) {
  return std::isfinite(value) ? value : otherwise;
}

struct MassAxis {
  double lo, hi, step;
};

// The axis of masses that give none of their own: a range or a step that
// overflows the doubles, or one too small for a double to hold. 0 to 1000
// kg/m spans the rolled W shapes.
constexpr MassAxis kFixedAxis{0, 1000, 100};
constexpr double kMostTicks = 100;

// Ticks at 1, 2 or 5 times a power of ten, about eight across. The power is
// found by multiplying and dividing, not by a logarithm, whose last digit
// may differ between the platforms' libraries.
MassAxis NiceAxis(double lo, double hi) {
  if (!(hi > lo)) {
    lo = lo > 0 ? lo / 2 : 0;
    hi = lo > 0 ? lo * 3 : 1;
  }
  double raw = (hi - lo) / 8;
  if (!std::isfinite(raw) || !(raw > 0)) return kFixedAxis;
  double magnitude = 1;
  while (magnitude * 10 <= raw) magnitude *= 10;
  while (magnitude > raw) magnitude /= 10;
  double norm = raw / magnitude;
  double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
  double first = std::floor(lo / step) * step;
  double last = std::ceil(hi / step) * step;
  if (!(last > first)) last = first + step;
  double ticks = (last - first) / step;
  if (!std::isfinite(first) || !std::isfinite(last) || !(ticks <= kMostTicks)) return kFixedAxis;
  return MassAxis{first, last, step};
}

struct Plot {
  MassAxis axis;
  // Maps the axis ends to 72 and 736; on an axis from 0 to 350 a mass of 73 stands at 210.5.
  double X(double mass) const {
    return kLeft + (mass - axis.lo) / (axis.hi - axis.lo) * (kRight - kLeft);
  }
  static double Y(double ratio) {
    if (ratio < 0) ratio = 0;
    return kBottom - ratio / kTopRatio * (kBottom - kTop);
  }
};

Plot PlotOf(const std::vector<SheetPoint>& points) {
  double lo = 0, hi = 0;
  bool any = false;
  for (const SheetPoint& p : points) {
    double mass = p.mass;
    if (!std::isfinite(mass)) continue;
    if (!any || mass < lo) lo = mass;
    if (!any || mass > hi) hi = mass;
    any = true;
  }
  return Plot{NiceAxis(lo, hi)};
}

struct Height {  // where a point stands up the plot
  double y;
  bool above;  // its ratio is above 2, or no number: drawn at 2 and marked
};

struct DrawnPoint {  // a point as the chart draws it
  const SheetPoint* point;
  std::string ratio;  // the ratio as its title prints it (three decimals); empty for class 4
  Height height;
};

// A point stands at the height of its ratio as its title prints it, so that
// it sits where its numbers say.
DrawnPoint Drawn(const SheetPoint& p) {
  DrawnPoint d{&p, "", Height{(kBandTop + kBandBottom) / 2, false}};
  if (!p.ratio) return d;
  d.ratio = Ratio(*p.ratio);
  double ratio = std::isfinite(*p.ratio) ? std::strtod(d.ratio.c_str(), nullptr)
                                         : std::numeric_limits<double>::infinity();
  d.height = ratio <= kTopRatio ? Height{Plot::Y(ratio), false} : Height{Plot::Y(kTopRatio), true};
  return d;
}

std::string PointTitle(const DrawnPoint& d) {
  const SheetPoint& p = *d.point;
  std::string title = p.designation + ": " + Quantity(p.mass) + " kg/m, ";
  if (!p.ratio) {
    title += "class 4, no ratio";
  } else {
    title += "ratio " + d.ratio + (p.passes ? ", passes" : ", fails");
  }
  return p.chosen ? title + " (chosen)" : title;
}

enum class Kind { Pass, Fail, Class4 };  // told apart by shape as well as colour

const char* CssClass(Kind kind) {
  return kind == Kind::Pass ? "pass" : kind == Kind::Fail ? "fail" : "c4";
}

void Shape(Html& html, Kind kind, double x, double y) {
  if (kind == Kind::Pass) {  // a disc
    html.Empty("circle",
               {{"class", "shape"}, {"cx", Coordinate(x)}, {"cy", Coordinate(y)}, {"r", "4.5"}});
    return;
  }
  std::string left = Coordinate(x - 4), up = Coordinate(y - 4);
  if (kind == Kind::Fail) {  // a cross
    std::string right = Coordinate(x + 4), down = Coordinate(y + 4);
    html.Empty("path", {{"class", "shape"},
                        {"d", "M" + left + " " + up + "L" + right + " " + down + "M" + left + " " +
                                  down + "L" + right + " " + up}});
  } else {  // a square
    html.Empty("rect",
               {{"class", "shape"}, {"x", left}, {"y", up}, {"width", "8"}, {"height", "8"}});
  }
}

// An upward triangle above a point whose ratio lies above the drawing.
void AboveMark(Html& html, double x, double y) {
  html.Empty("path", {{"class", "above"},
                      {"d", "M" + Coordinate(x) + " " + Coordinate(y - 14) + "L" +
                                Coordinate(x - 4) + " " + Coordinate(y - 8) + "L" +
                                Coordinate(x + 4) + " " + Coordinate(y - 8) + "Z"}});
}

// The ring's radius of 9 clears the shape inside it. Beyond x 646 the label ends 12 units left of
// the point, so that it does not run off the 760-unit drawing.
void ChosenMark(Html& html, const std::string& designation, double x, double y) {
  html.Empty("circle",
             {{"class", "ring"}, {"cx", Coordinate(x)}, {"cy", Coordinate(y)}, {"r", "9"}});
  // The label sits to the right, or to the left near the right edge.
  bool left = x > kRight - 90;
  html.Element("text", designation,
               {{"class", "label"},
                {"x", Coordinate(left ? x - 12 : x + 12)},
                {"y", Coordinate(y - 10)},
                {"text-anchor", left ? "end" : "start"}});
}

void Point(Html& html, const Plot& plot, const DrawnPoint& d) {
  const SheetPoint& p = *d.point;
  Kind kind = !p.ratio ? Kind::Class4 : p.passes ? Kind::Pass : Kind::Fail;
  double x = plot.X(FiniteOr(p.mass, plot.axis.lo));
  const Height& h = d.height;
  double y = h.y;
  std::string cssclass = std::string("point ") + CssClass(kind) + (p.chosen ? " chosen" : "");
  html.Open("g", {{"class", cssclass}});
  html.Element("title", PointTitle(d));
  Shape(html, kind, x, y);
  if (h.above) AboveMark(html, x, y);
  if (p.chosen) ChosenMark(html, p.designation, x, y);
  html.Close();
}

void Line(Html& html, const char* cssclass, double x1, double y1, double x2, double y2) {
  html.Empty("line", {{"class", cssclass},
                      {"x1", Coordinate(x1)},
                      {"y1", Coordinate(y1)},
                      {"x2", Coordinate(x2)},
                      {"y2", Coordinate(y2)}});
}

void Label(Html& html, const std::string& text, double x, double y, const char* anchor) {
  html.Element("text", text, {{"x", Coordinate(x)}, {"y", Coordinate(y)}, {"text-anchor", anchor}});
}

void MassTicks(Html& html, const Plot& plot) {
  const MassAxis& a = plot.axis;
  // Rounded, because an inexact quotient just under a whole number would lose the last tick. An
  // axis from 0 to 350 by 50 has 7 intervals and so 8 ticks. Computing each mass from i keeps
  // rounding errors from adding up.
  long long count = static_cast<long long>(std::floor((a.hi - a.lo) / a.step + 0.5));
  for (long long i = 0; i <= count; ++i) {
    double mass = a.lo + static_cast<double>(i) * a.step;
    double x = plot.X(mass);
    Line(html, "tick", x, kBottom, x, kBottom + 5);
    Label(html, TickText(mass), x, kBottom + 18, "middle");
  }
  Line(html, "axis", kLeft, kBottom, kRight, kBottom);
  Label(html, "mass (kg/m)", (kLeft + kRight) / 2, kBottom + 42, "middle");
}

void RatioTicks(Html& html) {
  static const char* const kTexts[] = {"0", "0.5", "1.0", "1.5", "2.0"};
  // Tick i stands at ratio i * 0.5, so i = 2 is the limit 1.0. At i = 0 there is no grid line,
  // since the mass axis runs there.
  for (int i = 0; i <= 4; ++i) {
    double y = Plot::Y(i * 0.5);
    if (i > 0) Line(html, i == 2 ? "limit" : "grid", kLeft, y, kRight, y);
    Line(html, "tick", kLeft - 5, y, kLeft, y);
    Label(html, kTexts[i], kLeft - 8, y + 4, "end");
  }
  Label(html, "limit: ratio 1.0", kRight, Plot::Y(1) - 5, "end");
  Label(html, "above 2: drawn at 2", kRight, kTop - 5, "end");
  Line(html, "axis", kLeft, kTop, kLeft, kBottom);
  // The rotation turns (x, y) into (y, -x), so x = -241 and y = 18 put the text's middle 18 across
  // and 241 down, halfway up the plot.
  html.Element("text", "governing ratio (demand / resistance)",
               {{"x", Coordinate(-(kTop + kBottom) / 2)},
                {"y", "18"},
                {"transform", "rotate(-90)"},
                {"text-anchor", "middle"}});
}

void Band(Html& html) {
  html.Empty("rect", {{"class", "band"},
                      {"x", Coordinate(kLeft)},
                      {"y", Coordinate(kBandTop)},
                      {"width", Coordinate(kRight - kLeft)},
                      {"height", Coordinate(kBandBottom - kBandTop)}});
  Label(html, "class 4", kLeft - 8, (kBandTop + kBandBottom) / 2 + 4, "end");
}

constexpr double kLegendY = 16;

void LegendItem(Html& html, Kind kind, const char* text, double x) {
  html.Open("g", {{"class", std::string("legend ") + CssClass(kind)}});
  Shape(html, kind, x, kLegendY);
  Label(html, text, x + 10, kLegendY + 4, "start");
  html.Close();
}

void Legend(Html& html) {
  LegendItem(html, Kind::Pass, "passes", 80);
  LegendItem(html, Kind::Fail, "fails", 170);
  LegendItem(html, Kind::Class4, "class 4 (no ratio)", 250);
  html.Open("g", {{"class", "legend"}});
  // The triangle spans 14 to 8 units above the y it is given, so adding 11 centres it on the
  // legend's line.
  AboveMark(html, 400, kLegendY + 11);
  Label(html, "ratio above 2, drawn at 2", 410, kLegendY + 4, "start");
  html.Close();
  html.Open("g", {{"class", "legend"}});
  html.Empty("circle",
             {{"class", "ring"}, {"cx", "600"}, {"cy", Coordinate(kLegendY)}, {"r", "6"}});
  Label(html, "chosen section", 610, kLegendY + 4, "start");
  html.Close();
}

struct Counts {
  std::size_t pass = 0, fail = 0, c4 = 0, above = 0;
  const SheetPoint* chosen = nullptr;
};

Counts CountsOf(const std::vector<DrawnPoint>& points) {
  Counts c;
  for (const DrawnPoint& d : points) {
    const SheetPoint& p = *d.point;
    if (!p.ratio) {
      ++c.c4;
    } else {
      ++(p.passes ? c.pass : c.fail);
      if (d.height.above) ++c.above;
    }
    if (p.chosen) c.chosen = &p;
  }
  return c;
}

std::string Caption(const std::vector<DrawnPoint>& points) {
  Counts c = CountsOf(points);
  std::string text = "The chart draws each of the " + std::to_string(points.size()) +
                     " sections of the last sweep at its mass and its governing ratio (" +
                     std::to_string(c.pass) + " passing, " + std::to_string(c.fail) + " failing, " +
                     std::to_string(c.above) + " of them with a ratio above 2, " +
                     std::to_string(c.c4) + " of class 4 without a ratio)";
  if (c.chosen) text += ", with the chosen section, " + c.chosen->designation + ", ringed";
  return text + ".";
}

}  // namespace

void WriteSearchChart(Html& html, const std::vector<SheetPoint>& points) {
  Plot plot = PlotOf(points);
  html.Open("figure", {{"class", "chart"}});
  html.Open("svg",
            {{"xmlns", "http://www.w3.org/2000/svg"}, {"viewBox", "0 0 760 470"}, {"role", "img"}});
  html.Element("title", "The search of the last sweep: governing ratio against mass");
  html.Element("desc",
               "Mass in kg/m across, the governing ratio (demand over resistance) up from 0 "
               "to 2, a dashed line at the limit 1.0; discs pass, crosses fail, squares in the "
               "top band are class 4, a triangle above a point marks a ratio above 2, a ring "
               "marks the chosen section.");
  Legend(html);
  Band(html);
  RatioTicks(html);
  MassTicks(html, plot);
  std::vector<DrawnPoint> drawn;
  drawn.reserve(points.size());
  for (const SheetPoint& p : points) drawn.push_back(Drawn(p));
  // The chosen section last, so that no other point covers its ring.
  for (const DrawnPoint& d : drawn) {
    if (!d.point->chosen) Point(html, plot, d);
  }
  for (const DrawnPoint& d : drawn) {
    if (d.point->chosen) Point(html, plot, d);
  }
  html.Close();
  html.Element("figcaption", Caption(drawn));
  html.Close();
}

}  // namespace quelt
