#pragma once

#include "console/Console.h"

namespace quelt {

/// A console that prints nothing and reads no answer: for a calculation
/// whose value is needed before its lines are due.
class QuietConsole : public Console {
 public:
  QuietConsole() { DiscardReport(); }
  void Write(std::string_view) override {}
  int ReadByte() override { return EOF; }
};

}  // namespace quelt
