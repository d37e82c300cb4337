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

namespace {

// K L / r with r = sqrt(I / A), I taken from 10^6 mm4 to mm4.
double Ratio(double I, double A, double K, double L) {
  double r = std::sqrt((I * 1000000) / A);
  return (L * K) / r;
}

struct AxisTexts {
  const char* name;      // on the calculation sheet
  const char* symbol;    // the moment of inertia: "Iy", "Ix"
  const char* property;  // "%lf" I, then "%lf" A; ends without a newline
  const char* ok;
  const char* fail;
};

double AxisCheck(Console& con, double I, double A, double K, double L,
                 const AxisTexts& texts) {
  double ratio = Ratio(I, A, K, L);
  con.Print(texts.property, I, A);
  // A ratio of exactly 200 fails, and so does one that is not a number.
  if (ratio < 200) {
    con.Print(texts.ok, ratio);
  } else {
    con.Print(texts.fail, ratio);
  }
  if (SheetRecord* record = FinalRecord(con)) {
    record->checks.push_back(
        {texts.name, std::string("K L / r, r = √(") + texts.symbol + " × 10^6 / A)",
         Fixed(K) + " × " + Fixed(L) + " / √(" + Fixed(I) + " × 10^6 / " + Fixed(A) + ")",
         Fixed(ratio), "< 200", VerdictOf(ratio < 200), ""});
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

double CompressiveResistance(Console& con, const Section& s, double slendernessratio,
                             const ResistanceTexts& texts) {
  con.Line(texts.heading);
  const double n = 1.34;
  double Fe = ((kPI * kPI) * kE) / (slendernessratio * slendernessratio);
  con.Print("Fe = %lf MPa\n", Fe);
  double Lambda = std::sqrt(kFy / Fe);
  // phi times the N-to-kN factor first: the double product 0.9 * 0.001 is
  // one unit in the last place above the double nearest 0.0009.
  double squash = ((kphi * 0.001) * s.A) * kFy;
  double Cr = squash / std::pow(1 + std::pow(Lambda, n + n), 1 / n);
  con.Print(texts.result, Cr);
  if (SheetRecord* record = FinalRecord(con)) {
    record->checks.push_back(
        {"Elastic buckling stress", "Fe = π² E / (K L / r)²",
         Constant(kPI) + "² × " + Constant(kE) + " / " + Fixed(slendernessratio) + "²",
         Fixed(Fe) + " MPa", "", SheetVerdict::None, ""});
    record->checks.push_back({texts.name, "φ A Fy / (1 + λ^2n)^(1/n), λ = √(Fy / Fe), n = 1.34",
                              Constant(kphi) + " × " + Fixed(s.A) + " × " + Constant(kFy) +
                                  " × 0.001 / (1 + λ^" + Constant(n + n) + ")^(1/" + Constant(n) +
                                  "), λ = √(" + Constant(kFy) + " / " + Fixed(Fe) + ")",
                              Fixed(Cr) + " kN", "", SheetVerdict::None, ""});
  }
  return Cr;
}

double Cr0(Console& con, const Section& s) {
  double Cr0 = ((kphi * s.A) * kFy) * 0.001;
  con.Print("Cr0 = %lf kN\n", Cr0);
  if (SheetRecord* record = FinalRecord(con)) {
    record->checks.push_back(
        {"Cross-section axial resistance", "Cr0 = φ A Fy",
         Constant(kphi) + " × " + Fixed(s.A) + " × " + Constant(kFy) + " × 0.001",
         Fixed(Cr0) + " kN", "", SheetVerdict::None, ""});
  }
  return Cr0;
}

}  // namespace quelt
