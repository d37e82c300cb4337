#pragma once

#include <stdexcept>
#include <string>

namespace quelt {

/// Thrown when the program cannot read or write what it must (the report,
/// the answers, a file the command line asked for); what() is the line for
/// standard error, with the system's reason. The program then ends with
/// status 2.
struct IoFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A file the command line asked for (the summary, a report, the sheet)
/// cannot be written: "cannot write the <what>: <reason>".
struct FileFailed : IoFailed {
  FileFailed(const std::string& what, const std::string& reason)
      : IoFailed("cannot write the " + what + ": " + reason) {}
};

}  // namespace quelt
