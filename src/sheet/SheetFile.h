#pragma once

#include <string>
#include <vector>

#include "console/Files.h"
#include "sheet/SheetData.h"

namespace quelt {

/// One design's part of the page, as the page holds it.
std::string SheetPart(const SheetData& data);

/// Writes the whole page of `parts` to `path`, replacing the page there
/// only once it is complete; throws FileFailed.
void WriteSheetPage(const std::string& path, const std::vector<std::string>& parts);

/// A page streamed part by part to a temporary file beside its path, which
/// becomes the page when Close completes it; throws FileFailed.
class SheetStream {
 public:
  explicit SheetStream(const std::string& path);
  void Add(const std::string& part) { file_.Write(part); }
  /// The part of a schedule row that could not be designed.
  void Error(const std::string& id, const std::string& reason);
  void Close();

 private:
  AtomicFile file_;
};

}  // namespace quelt
