#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/Files.h"
#include "sheet/SheetData.h"

namespace quelt {

/// One design's part of the page, as the page holds it.
std::string SheetPart(const SheetData& data);

/// The menu's page of every design completed so far. A page that is
/// replaced is written anew after each design, so that it is whole whenever
/// the session ends; a page written in place (a device, a FIFO) is opened
/// at once and written once, by Close. Throws FileFailed.
class SheetPage {
 public:
  /// Writes the empty page, or opens the file written in place, so that a
  /// page that cannot be written fails before the first design.
  explicit SheetPage(std::string path);
  void Add(const SheetData& data);
  void Close();

 private:
  std::string path_;
  std::vector<std::string> parts_;
  std::optional<AtomicFile> inplace_;
};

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
