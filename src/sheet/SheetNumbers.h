#pragma once

#include <string>

namespace quelt {

// The numbers of the calculation sheet, written for an engineer: the
// report's text of each value rounded, half away from zero, to what a
// calculation shows. The text report keeps its own "%lf" text.

/// What the page shows where it has no number: a class-4 row's ratio, or a
/// value that could not be computed. An em dash.
inline constexpr char kNoValue[] = "\xE2\x80\x94";

/// The space between a number and its unit, which never breaks the line.
inline constexpr char kUnitSpace[] = "\xC2\xA0";

/// A quantity: 4 significant figures, or every digit of the whole part
/// where it has more, without trailing zeros or a trailing point (2400,
/// 327.4, 12346, 0.0004567); kNoValue where `value` is not a finite number.
std::string Quantity(double value);

/// A ratio or an effective length factor: exactly 3 decimals (0.972, 0.900);
/// kNoValue where `value` is not a finite number.
std::string Ratio(double value);

/// `number` and `unit` joined by a space that does not break: "2468 kN".
std::string WithUnit(const std::string& number, const char* unit);

}  // namespace quelt
