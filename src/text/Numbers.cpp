#include "text/Numbers.h"

#include <charconv>

namespace quelt {

std::string ShortestNumber(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace quelt
