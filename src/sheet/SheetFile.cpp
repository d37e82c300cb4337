/*
 * Renders parts of the page to strings and writes them between one common start and end, either
 * all at once or as a stream, with the file's Commit as the last step.
 */
#include "sheet/SheetFile.h"

#include <sstream>

#include "Version.h"
#include "sheet/SheetWriter.h"

namespace quelt {

namespace {

// Binary, so that the page has the same bytes on every platform.
constexpr bool kText = false;
constexpr const char* kWhat = "calculation sheet";

std::string Start() {
  std::ostringstream out;
  WriteSheetStart(out, kVersion);
  return out.str();
}

std::string End() {
  std::ostringstream out;
  WriteSheetEnd(out);
  return out.str();
}

}  // namespace

std::string SheetPart(const SheetData& data) {
  std::ostringstream out;
  WriteSheetDesign(out, data);
  return out.str();
}

void WriteSheetPage(const std::string& path, const std::vector<std::string>& parts) {
  AtomicFile file(path, kWhat, kText);
  file.Write(Start());
  for (const std::string& part : parts) file.Write(part);
  file.Write(End());
  file.Commit();
}

SheetStream::SheetStream(const std::string& path) : file_(path, kWhat, kText) {
  file_.Write(Start());
}

void SheetStream::Error(const std::string& id, const std::string& reason) {
  std::ostringstream out;
  WriteSheetError(out, id, reason);
  file_.Write(out.str());
}

// The end goes in before Commit because the start leaves elements open. Parts belong before this
// call: text added later would fall behind the closing tags.
void SheetStream::Close() {
  file_.Write(End());
  file_.Commit();
}

}  // namespace quelt
