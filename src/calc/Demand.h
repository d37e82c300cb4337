#pragma once

#include "console/Console.h"

namespace quelt {

struct DemandTexts {  // formats with one %lf, the demand over the resistance
  const char* name;     // on the calculation sheet
  const char* symbols;  // "Cf / Cr"
  FormatText ok;
  FormatText fail;
};
extern const DemandTexts kCfOverCr;
extern const DemandTexts kMfOverMr;
extern const DemandTexts kVfOverVr;

struct Demand {
  double ratio;  // demand over resistance
  bool passes;
};

/// Prints the demand over the resistance with its verdict; a resistance at
/// least equal to the demand passes.
Demand DemandCheck(Console& con, double demand, double resistance, const DemandTexts& texts);

// When a resistance carries its load: above it, with no ratio printed (a
// resistance equal to the load fails); or at least equal to it, printed as
// the load over the resistance with its verdict.
enum class StrengthRule { Above, AtLeastAsRatio };

/// True when `resistance` carries `demand` under `rule`.
bool Carries(Console& con, StrengthRule rule, double demand, double resistance,
             const DemandTexts& texts);

}  // namespace quelt
