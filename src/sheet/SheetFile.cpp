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

namespace {

void WritePage(AtomicFile& file, const std::vector<std::string>& parts) {
  file.Write(Start());
  for (const std::string& part : parts) file.Write(part);
  file.Write(End());
  file.Commit();
}

}  // namespace

SheetPage::SheetPage(std::string path) : path_(std::move(path)) {
  inplace_.emplace(path_, kWhat, kText);
  if (inplace_->direct()) return;
  WritePage(*inplace_, parts_);
  inplace_.reset();
}

void SheetPage::Add(const SheetData& data) {
  parts_.push_back(SheetPart(data));
  if (inplace_) return;
  AtomicFile file(path_, kWhat, kText);
  WritePage(file, parts_);
}

void SheetPage::Close() {
  if (!inplace_) return;
  WritePage(*inplace_, parts_);
  inplace_.reset();
}

SheetStream::SheetStream(const std::string& path) : file_(path, kWhat, kText) {
  file_.Write(Start());
}

void SheetStream::Error(const std::string& id, const std::string& reason) {
  std::ostringstream out;
  WriteSheetError(out, id, reason);
  file_.Write(out.str());
}

void SheetStream::Close() {
  file_.Write(End());
  file_.Commit();
}

}  // namespace quelt
