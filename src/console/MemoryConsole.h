#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "console/Console.h"

namespace quelt {

/// Strings in, a string out: the piped behaviour, driven from a test.
class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(std::string input) : input_(std::move(input)) {}

  void Write(std::string_view text) override { output_.append(text); }
  int ReadByte() override {
    if (pos_ == input_.size()) return EOF;
    return static_cast<unsigned char>(input_[pos_++]);
  }

  const std::string& output() const { return output_; }
  /// The input not read yet.
  std::string rest() const { return input_.substr(pos_); }

 private:
  std::string input_;
  std::size_t pos_ = 0;
  std::string output_;
};

}  // namespace quelt
