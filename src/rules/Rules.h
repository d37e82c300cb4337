#pragma once

namespace quelt {

enum class RuleSet { Quelt, S16_19 };  // this program's own rules, or CSA S16-19

/// The rules a design follows: which set and the steel's yield strength.
/// Built in one place for each set; a calculation takes the numbers it needs.
struct Rules {
  RuleSet set = RuleSet::Quelt;
  double Fy = 350;         // yield strength, MPa
  bool announced = false;  // the report names the rules after "YOU SELECTED ..."
};

/// This program's own rules at yield strength `Fy`.
Rules QueltRules(double Fy);
/// The rules of CSA S16-19 at yield strength `Fy`.
Rules S16Rules(double Fy);

}  // namespace quelt
