#pragma once

namespace quelt {

// The constants every resistance uses; the yield strength and the pi of the
// rules a design follows are passed in. Each formula writes them in its own
// order of operations, so the printed digits stay as the formula gives them.
constexpr double kphi = 0.9;      // resistance factor of steel
constexpr double kE = 200000;     // modulus of elasticity, MPa
constexpr double kG = 77000;      // shear modulus, MPa
constexpr double kPI = 3.141593;  // pi as the formulas take it, seven digits
constexpr double kNearestPI = 3.14159265358979323846;  // the double nearest pi

}  // namespace quelt
