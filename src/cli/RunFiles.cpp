#include "cli/RunFiles.h"

#include <system_error>

#include "catalogue/Catalogue.h"
#include "io/Files.h"

namespace quelt {

std::vector<RunFile> RunFiles(const Options& o) {
  std::vector<RunFile> files;
  if (o.batch) files.push_back({"schedule", *o.batch, false});
  CatalogueSource source;
  if (o.catalogue) source = CatalogueSource{*o.catalogue, true};
  files.push_back({"catalogue", CataloguePath(source), false});
  if (o.candidates.listname) files.push_back({kListOfSections, *o.candidates.listname, false});
  if (o.summary) files.push_back({"summary", *o.summary, true});
  if (o.html) files.push_back({"calculation sheet", *o.html, true});
  return files;
}

std::string SameFileRefusal(const std::vector<RunFile>& files) {
  for (std::size_t later = 1; later < files.size(); ++later) {
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      const RunFile& f = files[later];
      // The list of sections may be the catalogue itself, read twice.
      if (f.what == kListOfSections && !f.written) continue;
      if (!SameFile(files[earlier].path, f.path)) continue;
      return std::string("cannot ") + (f.written ? "write" : "read") + " the " + f.what + ": " +
             f.path + " is the " + files[earlier].what;
    }
  }
  return "";
}

ReportFolder::ReportFolder(const std::string& folder, std::vector<RunFile> files)
    : folder_(folder), files_(std::move(files)) {
  std::error_code ignored;
  resolved_ =
      std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ignored), ignored);
}

// A report that is not there yet is the file of the same path in the folder
// (an id holds no separator); one that is there may be a link to any file.
const RunFile* ReportFolder::Clash(const std::string& name) const {
  std::string report = folder_ + "/" + name;
  std::error_code ignored;
  bool there = std::filesystem::exists(report, ignored);
  for (const RunFile& f : files_) {
    if (there ? SameFile(report, f.path) : SameFile((resolved_ / name).string(), f.path)) return &f;
  }
  return nullptr;
}

}  // namespace quelt
