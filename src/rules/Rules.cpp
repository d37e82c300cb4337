#include "rules/Rules.h"

namespace quelt {

Rules QueltRules(double Fy) {
  Rules r;
  r.set = RuleSet::Quelt;
  r.Fy = Fy;
  return r;
}

Rules S16Rules(double Fy) {
  Rules r;
  r.set = RuleSet::S16_19;
  r.Fy = Fy;
  return r;
}

}  // namespace quelt
