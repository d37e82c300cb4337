#pragma once

#include "calc/Check.h"
#include "console/Console.h"

namespace quelt {

struct DemandTexts {  // formats with one %lf, the demand over the resistance
  CheckKind kind;     // its check on the calculation sheet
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
Demand DemandCheck(Console& con, double demand, double resistance, const DemandTexts& texts,
                   CheckList* checks = nullptr);

// When a resistance carries its load: above it, with no ratio printed (a
// resistance equal to the load fails); or at least equal to it, printed as
// the load over the resistance with its verdict.
enum class StrengthRule { Above, AtLeastAsRatio };

// The forms of a demand check: the ratio at most 1, or below 1 (the
// resistance above the demand).
constexpr int kAtMostOne = 0, kBelowOne = 1;

/// True when `resistance` carries `demand` under `rule`; adds its check to
/// `checks` under either rule.
bool Carries(Console& con, StrengthRule rule, double demand, double resistance,
             const DemandTexts& texts, CheckList* checks = nullptr);

}  // namespace quelt
