#pragma once

#include <cstdio>
#include <string>

namespace quelt {

/// How often `piece` stands in `text`, without overlaps.
inline int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + piece.size())) {
    ++n;
  }
  return n;
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

inline bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// A number typed as an answer line so that the design reads back exactly this double.
inline std::string Typed(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g\n", value);
  return buffer;
}

}  // namespace quelt
