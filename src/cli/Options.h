#pragma once

#include <optional>
#include <string>

#include "calc/Loads.h"
#include "catalogue/Candidates.h"
#include "rules/Rules.h"

namespace quelt {

/// What the command line asks for. With no arguments every field keeps its
/// default and the program is the menu alone.
/// The title block of the calculation sheet, as typed; empty fields are
/// left to be filled in by hand.
struct TitleFields {
  std::string project, job, designer, checker;
  std::string date;  // ISO form for --date today; as typed otherwise
};

struct Options {
  std::optional<std::string> catalogue;  // --catalogue FILE
  std::optional<std::string> summary;    // --summary FILE
  std::optional<std::string> batch;      // --batch SCHEDULE
  std::optional<std::string> reports;    // --reports DIR
  std::optional<std::string> html;       // --html FILE
  std::optional<std::string> sheets;     // --sheets DIR
  TitleFields title;                     // --project, --job, --designer, --checker, --date
  int jobs = 0;                          // --jobs N; 0: the machine's hardware threads
  Rules rules;                           // --rules and --fy
  bool announced = false;                // either given: each report names the rules
  LoadSettings loads;                    // --loads, --live-limit and --total-limit
  bool everyrow = false;                 // --every-row (tests only): no search stops early
  // --section, --max-depth, --min-depth, --max-width and --sections: the
  // section every design checks, or the limits of every search.
  Candidates candidates;
};

/// The outcome of reading the command line: options to run with, or an exit
/// status after the help, the version or a usage error has been written.
struct CommandLine {
  Options options;
  std::optional<int> exitstatus;
};

/// Exit status of a command line that cannot be used.
constexpr int kUsageError = 64;

/// Reads argv. Writes the help or the version to standard output, or a
/// usage error ("quelt: <reason>", then the hint to --help) to standard
/// error, and then returns an exit status.
CommandLine ParseCommandLine(int argc, char** argv);

}  // namespace quelt
