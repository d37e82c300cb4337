#include "calc/Compression.h"

#include <cmath>

#include "calc/Constants.h"
#include "sheet/SheetRecord.h"

namespace quelt {

const ResistanceTexts kColumnCr{"Compressive resistance Cr",
                                "AXIAL COMPRESSIVE RESISTANCE CALCULATION:",
                                "Cr (factored axial compressive resistance) = %lf kN\n"};
const ResistanceTexts kBeamColumnCrx{"Compressive resistance Crx", "Crx calculation:",
                                     "Crx (factored axial compressive resistance) = %lf kN\n\n"};
const ResistanceTexts kBeamColumnCry{"Compressive resistance Cry", "Cry calculation:",
                                     "Cry (factored axial compressive resistance) = %lf kN\n\n"};
const ResistanceTexts kBeamColumnCr{"Compressive resistance Cr", "Cr calculation:",
                                    "Cr (factored axial compressive resistance) = %lf kN\n\n"};

namespace {

// K L / r with r = sqrt(I / A), I taken from 10^6 mm4 to mm4.
double Ratio(double I, double A, double K, double L) {
  double r = std::sqrt((I * 1000000) / A);
  return (L * K) / r;
}

struct AxisTexts {
  const char* name;      // on the calculation sheet
  const char* symbol;    // the moment of inertia: "Iy", "Ix"
  FormatText property;  // "%lf" I, then "%lf" A; ends without a newline
  FormatText ok;
  FormatText fail;
  bool at200passes = false;  // a ratio of exactly 200 is within the limit
};

double AxisCheck(Console& con, double I, double A, double K, double L,
                 const AxisTexts& texts) {
  double ratio = Ratio(I, A, K, L);
  con.Print(texts.property, I, A);
  // A ratio that is not a number fails either way.
  if (texts.at200passes ? ratio <= 200 : ratio < 200) {
    con.Print(texts.ok, ratio);
  } else {
    con.Print(texts.fail, ratio);
  }
  if (SheetRecord* record = FinalRecord(con)) {
    bool within = texts.at200passes ? ratio <= 200 : ratio < 200;
    record->checks.push_back(
        {texts.name, std::string("K L / r, r = √(") + texts.symbol + " × 10^6 / A)",
         Fixed(K) + " × " + Fixed(L) + " / √(" + Fixed(I) + " × 10^6 / " + Fixed(A) + ")",
         Fixed(ratio), texts.at200passes ? "≤ 200" : "< 200", VerdictOf(within), ""});
  }
  return ratio;
}

const AxisTexts kColumnAxis{"Slenderness", "Iy", "Iy: %lf x 10^6\nArea: %lf",
                            "\nslenderness ratio: %lf < 200 - OK\n",
                            "\nslenderness ratio: %lf >= 200 - FAIL\n"};
const AxisTexts kWeakAxis{"Slenderness about y", "Iy", "Iy: %lf x 10^6\nArea: %lf",
                          "\nslenderness ratio y: %lf < 200 - OK\n",
                          "\nslenderness ratio y: %lf >= 200 - FAIL\n"};
const AxisTexts kStrongAxis{"Slenderness about x", "Ix", "Ix: %lf x 10^6\nArea: %lf",
                            "\nslenderness ratio x: %lf < 200 - OK\n",
                            "\nslenderness ratio x: %lf >= 200 - FAIL\n"};

const AxisTexts kWeakAxisAtMost200{"Slenderness about y",
                                   "Iy",
                                   "Iy: %lf x 10^6\nArea: %lf",
                                   "\nslenderness ratio y: %lf <= 200 - OK\n",
                                   "\nslenderness ratio y: %lf > 200 - FAIL\n",
                                   true};
const AxisTexts kStrongAxisAtMost200{"Slenderness about x",
                                     "Ix",
                                     "Ix: %lf x 10^6\nArea: %lf",
                                     "\nslenderness ratio x: %lf <= 200 - OK\n",
                                     "\nslenderness ratio x: %lf > 200 - FAIL\n",
                                     true};

// Euler stress for one slenderness ratio, MPa.
double EulerStress(double slendernessratio, double PI) {
  return ((PI * PI) * kE) / (slendernessratio * slendernessratio);
}

const double n = 1.34;  // the exponent of the column curve

// phi A Fy (1 + Lambda^2n)^(-1/n), kN, with A in mm2.
double FactoredResistance(double A, double Fe, double Fy) {
  double Lambda = std::sqrt(Fy / Fe);
  // phi times the N-to-kN factor first: the double product 0.9 * 0.001 is
  // one unit in the last place above the double nearest 0.0009.
  double squash = ((kphi * 0.001) * A) * Fy;
  return squash / std::pow(1 + std::pow(Lambda, n + n), 1 / n);
}

// The calculation sheet's line of an Euler stress over one slenderness ratio.
void RecordEuler(SheetRecord& record, const char* name, const char* symbols,
                 double slendernessratio, double Fe, double PI) {
  record.checks.push_back(
      {name, symbols, Constant(PI) + "² × " + Constant(kE) + " / " + Fixed(slendernessratio) + "²",
       Fixed(Fe) + " MPa", "", SheetVerdict::None, ""});
}

// The calculation sheet's line of the factored resistance of area A ("A",
// or "A_e" for the effective area) at the buckling stress Fe.
void RecordResistance(SheetRecord& record, const char* name, const char* area, double A, double Fe,
                      double Fy, double Cr) {
  record.checks.push_back(
      {name,
       std::string("Cr = φ ") + area + " Fy (1 + λ^2n)^(−1/n), λ = √(Fy / Fe), n = " + Constant(n),
       Constant(kphi) + " × " + Fixed(A) + " × " + Constant(Fy) + " × 0.001 / (1 + λ^" +
           Constant(n + n) + ")^(1/" + Constant(n) + "), λ = √(" + Constant(Fy) + " / " +
           Fixed(Fe) + ")",
       Fixed(Cr) + " kN", "", SheetVerdict::None, ""});
}

void RecordEffectiveArea(SheetRecord& record, const Section& s, const ClassLimits& axial,
                         double half, double be, double he, double Ae) {
  record.checks.push_back({"Effective flange outstand", "b_e = t × 200 / √Fy, at most b / 2",
                           Fixed(s.t) + " × " + Fixed(axial.flange[2]) + ", at most " + Fixed(half),
                           Fixed(be) + " mm", "", SheetVerdict::None, ""});
  record.checks.push_back({"Effective web depth", "h_e = w × 670 / √Fy, at most h",
                           Fixed(s.w) + " × " + Fixed(axial.web[2]) + ", at most " + Fixed(s.h),
                           Fixed(he) + " mm", "", SheetVerdict::None, ""});
  record.checks.push_back({"Effective area", "A_e = A − 4 (b / 2 − b_e) t − (h − h_e) w",
                           Fixed(s.A) + " − 4 × (" + Fixed(half) + " − " + Fixed(be) + ") × " +
                               Fixed(s.t) + " − (" + Fixed(s.h) + " − " + Fixed(he) + ") × " +
                               Fixed(s.w),
                           Fixed(Ae) + " mm²", "", SheetVerdict::None, ""});
}

void RecordBuckling(SheetRecord& record, const Section& s, double K, double L, const Slenderness& r,
                    const BucklingStresses& f, double PI, const char* governs) {
  RecordEuler(record, "Elastic buckling stress about x", "Fex = π² E / (K L / rx)²",
              r.slendernessratiox, f.Fex, PI);
  RecordEuler(record, "Elastic buckling stress about y", "Fey = π² E / (K L / ry)²",
              r.slendernessratioy, f.Fey, PI);
  record.checks.push_back({"Torsional buckling stress",
                           "Fez = (π² E Cw / (K L)² + G J) / (A r0²), r0² = Ix / A + Iy / A",
                           "(" + Constant(PI) + "² × " + Constant(kE) + " × " + Fixed(s.Cw) +
                               " × 10^9 / (" + Fixed(K) + " × " + Fixed(L) + ")² + " +
                               Constant(kG) + " × " + Fixed(s.J) + " × 10^3) / (" + Fixed(s.A) +
                               " × (" + Fixed(s.Ix) + " × 10^6 / " + Fixed(s.A) + " + " +
                               Fixed(s.Iy) + " × 10^6 / " + Fixed(s.A) + "))",
                           Fixed(f.Fez) + " MPa", "", SheetVerdict::None, ""});
  record.checks.push_back(
      {"Elastic buckling stress", "Fe = the least of Fex, Fey and Fez",
       "least of " + Fixed(f.Fex) + ", " + Fixed(f.Fey) + " and " + Fixed(f.Fez),
       Fixed(f.Fe) + " MPa (" + governs + " governs)", "", SheetVerdict::None, ""});
}

}  // namespace

double SlendernessCheck(Console& con, const Section& s, double K, double L) {
  con.Line("SLENDERNESS RATIO CHECK:");
  return AxisCheck(con, s.Iy, s.A, K, L, kColumnAxis);
}

Slenderness SlendernessCheck(Console& con, const Section& s, double K, double L,
                             BothAxes) {
  con.Line("SLENDERNESS RATIO CHECK:");
  double slendernessratioy = AxisCheck(con, s.Iy, s.A, K, L, kWeakAxis);
  double slendernessratiox = AxisCheck(con, s.Ix, s.A, K, L, kStrongAxis);
  return Slenderness{slendernessratioy, slendernessratiox};
}

Slenderness SlendernessCheck(Console& con, const Section& s, double K, double L, BothAxes,
                             AtMost200) {
  con.Line("SLENDERNESS RATIO CHECK:");
  double slendernessratioy = AxisCheck(con, s.Iy, s.A, K, L, kWeakAxisAtMost200);
  double slendernessratiox = AxisCheck(con, s.Ix, s.A, K, L, kStrongAxisAtMost200);
  return Slenderness{slendernessratioy, slendernessratiox};
}

bool WithinSlendernessLimit(const Slenderness& r) {
  return r.slendernessratioy <= 200 && r.slendernessratiox <= 200;
}

double CompressiveResistance(Console& con, const Section& s, double slendernessratio,
                             const ResistanceTexts& texts, double Fy, double PI) {
  con.Line(texts.heading);
  double Fe = EulerStress(slendernessratio, PI);
  con.Print("Fe = %lf MPa\n", Fe);
  double Cr = FactoredResistance(s.A, Fe, Fy);
  con.Print(texts.result, Cr);
  if (SheetRecord* record = FinalRecord(con)) {
    RecordEuler(*record, "Elastic buckling stress", "Fe = π² E / (K L / r)²", slendernessratio, Fe,
                PI);
    RecordResistance(*record, texts.name, "A", s.A, Fe, Fy, Cr);
  }
  return Cr;
}

double EffectiveArea(Console& con, const Section& s, const ClassLimits& axial) {
  con.Line("EFFECTIVE AREA CALCULATION:");
  double half = s.b / 2;
  double be = s.t * axial.flange[2];
  if (be > half) be = half;
  double he = s.w * axial.web[2];
  if (he > s.h) he = s.h;
  // Four flange outstands and the web lose what lies beyond their widths.
  double Ae = (s.A - ((4 * (half - be)) * s.t)) - ((s.h - he) * s.w);
  con.Print("b_e = %lf mm (each flange outstand; b/2 = %lf mm)\n", be, half);
  con.Print("h_e = %lf mm (web; h = %lf mm)\n", he, s.h);
  con.Print("A_e = %lf mm2\n", Ae);
  if (SheetRecord* record = FinalRecord(con)) {
    RecordEffectiveArea(*record, s, axial, half, be, he, Ae);
  }
  return Ae;
}

double TorsionalBucklingStress(const Section& s, double KL, double PI) {
  // r0^2 = rx^2 + ry^2: a doubly symmetric section twists about its centroid.
  double r0squared = (s.Ix * 1000000) / s.A + (s.Iy * 1000000) / s.A;
  double warping = (((PI * PI) * kE) * (s.Cw * 1000000000)) / (KL * KL);
  double torsion = kG * (s.J * 1000);
  return (warping + torsion) / (s.A * r0squared);
}

BucklingStresses ElasticBucklingStresses(Console& con, const Section& s, double K, double L,
                                         const Slenderness& r, double PI) {
  BucklingStresses f{};
  f.Fex = EulerStress(r.slendernessratiox, PI);
  f.Fey = EulerStress(r.slendernessratioy, PI);
  f.Fez = TorsionalBucklingStress(s, L * K, PI);
  con.Print("Fex = %lf MPa\n", f.Fex);
  con.Print("Fey = %lf MPa\n", f.Fey);
  con.Print("Fez = %lf MPa\n", f.Fez);
  const char* governs = "Fey";
  if (f.Fez < f.Fey && f.Fez < f.Fex) {
    f.Fe = f.Fez;
    governs = "Fez";
    con.Print("Fe = %lf MPa (Fez governs)\n", f.Fe);
  } else if (f.Fex < f.Fey) {
    f.Fe = f.Fex;
    governs = "Fex";
    con.Print("Fe = %lf MPa (Fex governs)\n", f.Fe);
  } else {
    f.Fe = f.Fey;
    con.Print("Fe = %lf MPa (Fey governs)\n", f.Fe);
  }
  if (SheetRecord* record = FinalRecord(con)) RecordBuckling(*record, s, K, L, r, f, PI, governs);
  return f;
}

double LeastCompressiveResistance(Console& con, const Section& s, double A, double K, double L,
                                  const Slenderness& r, double Fy, double PI,
                                  const ResistanceTexts& texts) {
  con.Line(texts.heading);
  BucklingStresses f = ElasticBucklingStresses(con, s, K, L, r, PI);
  double Cr = FactoredResistance(A, f.Fe, Fy);
  con.Print(texts.result, Cr);
  if (SheetRecord* record = FinalRecord(con)) {
    // A class-4 column carries the effective area of its cut elements.
    bool effective = A < s.A;
    RecordResistance(*record,
                     effective ? "Compressive resistance on the effective area" : texts.name,
                     effective ? "A_e" : "A", A, f.Fe, Fy, Cr);
  }
  return Cr;
}

double SquashLoad(const Section& s, double Fy) { return ((kphi * s.A) * Fy) * 0.001; }

double Cr0(Console& con, const Section& s, double Fy) {
  double Cr0 = ((kphi * s.A) * Fy) * 0.001;
  con.Print("Cr0 = %lf kN\n", Cr0);
  if (SheetRecord* record = FinalRecord(con)) {
    record->checks.push_back(
        {"Cross-section axial resistance", "Cr0 = φ A Fy",
         Constant(kphi) + " × " + Fixed(s.A) + " × " + Constant(Fy) + " × 0.001",
         Fixed(Cr0) + " kN", "", SheetVerdict::None, ""});
  }
  return Cr0;
}

}  // namespace quelt
