#include "calc/Compression.h"

#include <cmath>

#include "calc/Constants.h"

namespace quelt {

const ResistanceTexts kColumnCr{"AXIAL COMPRESSIVE RESISTANCE CALCULATION:",
                                "Cr (factored axial compressive resistance) = %lf kN\n"};
const ResistanceTexts kBeamColumnCrx{
    "Crx calculation:", "Crx (factored axial compressive resistance) = %lf kN\n\n"};
const ResistanceTexts kBeamColumnCry{
    "Cry calculation:", "Cry (factored axial compressive resistance) = %lf kN\n\n"};

namespace {

// K L / r with r = sqrt(I / A), I taken from 10^6 mm4 to mm4.
double Ratio(double I, double A, double K, double L) {
  double r = std::sqrt((I * 1000000) / A);
  return (L * K) / r;
}

struct AxisTexts {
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
  return ratio;
}

const AxisTexts kColumnAxis{"Iy: %lf x 10^6\nArea: %lf",
                            "\nslenderness ratio: %lf < 200 - OK\n",
                            "\nslenderness ratio: %lf >= 200 - FAIL\n"};
const AxisTexts kWeakAxis{"Iy: %lf x 10^6\nArea: %lf",
                          "\nslenderness ratio y: %lf < 200 - OK\n",
                          "\nslenderness ratio y: %lf >= 200 - FAIL\n"};
const AxisTexts kStrongAxis{"Ix: %lf x 10^6\nArea: %lf",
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
  return Cr;
}

double Cr0(Console& con, const Section& s) {
  double Cr0 = ((kphi * s.A) * kFy) * 0.001;
  con.Print("Cr0 = %lf kN\n", Cr0);
  return Cr0;
}

}  // namespace quelt
