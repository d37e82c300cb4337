#pragma once

#include "console/Console.h"

namespace quelt {

/// Standard input and output. On a terminal the menu key and the pause read
/// single keys without Enter; otherwise the piped behaviour of Console holds.
class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;

  void Write(std::string_view text) override;
  int ReadByte() override;
  int ReadKey() override;
  void Pause() override;
  void ClearScreen() override;

 private:
  int ReadSingleKey(bool echo);

  bool stdinterminal_;
  bool stdoutterminal_;
};

}  // namespace quelt
