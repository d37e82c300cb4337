#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "console/Console.h"

namespace quelt {

/// The console of one batch member: its answers come from the schedule row,
/// the refinement's answers again at every refinement; its report is kept
/// for a report file, or not formatted at all.
class ScheduleConsole : public Console {
 public:
  ScheduleConsole(std::string answers, std::string refinement, bool keepreport)
      : answers_(std::move(answers)), refinement_(std::move(refinement)),
        keepreport_(keepreport) {}

  bool Discards() const override { return !keepreport_; }
  void Write(std::string_view text) override {
    if (keepreport_) report_.append(text);
  }
  int ReadByte() override {
    if (pos_ == answers_.size()) {
      if (refinement_.empty()) return EOF;
      answers_ = refinement_;
      pos_ = 0;
    }
    return static_cast<unsigned char>(answers_[pos_++]);
  }

  const std::string& report() const { return report_; }

 private:
  std::string answers_, refinement_;
  std::size_t pos_ = 0;
  bool keepreport_;
  std::string report_;
};

}  // namespace quelt
