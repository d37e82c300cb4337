#pragma once

#include "console/StreamConsole.h"

namespace quelt {

/// Standard input and output. On a terminal the menu key and the pause read
/// single keys without Enter, the terminal's end-of-input key at the menu
/// ends the input, and a signal that stops or ends the program during such
/// a read leaves the terminal as it was; otherwise the piped behaviour of
/// Console holds.
class TerminalConsole : public StreamConsole {
 public:
  TerminalConsole();

  int ReadKey() override;
  void Pause() override;
  void ClearScreen() override;
  bool Interactive() const override { return stdinterminal_; }

 protected:
  void WriteOut(std::string_view text) override;
  std::size_t ReadIn(char* data, std::size_t size) override;

 private:
  TerminalConsole(bool stdinterminal, bool stdoutterminal);
  int ReadSingleKey(bool echo);

  bool stdinterminal_;
  bool stdoutterminal_;
};

}  // namespace quelt
