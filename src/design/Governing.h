#pragma once

namespace quelt {

/// The governing check of one row: a failed check before any that passes,
/// and among checks of the same verdict the highest demand over resistance.
struct Governing {
  const char* name = "";
  double ratio = 0;
  bool fails = false;

  void Consider(const char* check, double value, bool passes) {
    bool first = name[0] == '\0';
    bool worse = (!passes && !fails) || (passes != fails && value > ratio);
    if (first || worse) {
      name = check;
      ratio = value;
      fails = !passes;
    }
  }
};

}  // namespace quelt
