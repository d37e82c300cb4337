#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace quelt {

/// A file a run reads or writes, as its messages name it.
struct RunFile {
  const char* what;  // "schedule", "catalogue", "summary", "calculation sheet"
  std::string path;
  bool written;
};

/// What the messages call the file of --sections.
inline constexpr const char* kListOfSections = "list of sections";

/// The files of a run, in this order: the schedule, the catalogue in use
/// (named, or the Sections.txt a design would read), the list of sections,
/// the summary and the page, each where the run has it.
std::vector<RunFile> RunFiles(const Options& o);

/// When two of `files` are the same file, the refusal of the later one
/// ("cannot write the summary: s.csv is the schedule"); else "".
std::string SameFileRefusal(const std::vector<RunFile>& files);

/// The reports folder, against the files of the run: a report must be none
/// of them.
class ReportFolder {
 public:
  ReportFolder(const std::string& folder, std::vector<RunFile> files);
  /// The file of the run that the report `name` in the folder is, or nullptr.
  const RunFile* Clash(const std::string& name) const;

 private:
  std::string folder_;
  std::filesystem::path resolved_;  // the folder, links and ".." resolved
  std::vector<RunFile> files_;
};

}  // namespace quelt
