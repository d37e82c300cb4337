#pragma once

#include <string>

namespace quelt {

/// A number in the shortest form that reads back as the same double.
std::string ShortestNumber(double value);

}  // namespace quelt
