/*
 * Puts calculation sheets on disk in three ways that share one skeleton: title block, schedule
 * rows with their counts, members' parts, page end. The small functions at the top render each
 * piece to a string, and the classes decide which file it goes to and when. SheetPage keeps its
 * members in memory, SheetStream holds the parts back in a scratch file, and SheetFolder gives
 * each designed member its own page. The schedule's end needs the final counts, so it follows the
 * last row, and Commit comes last.
 */
#include "sheet/SheetFile.h"

#include <sstream>

#include "Version.h"

namespace quelt {

namespace {

// Binary, so that the page has the same bytes on every platform.
constexpr bool kText = false;
constexpr const char* kWhat = "calculation sheet";

std::string Start(const SheetTitle& title) {
  std::ostringstream out;
  WriteSheetStart(out, kVersion, title);
  return out.str();
}

std::string End() {
  std::ostringstream out;
  WriteSheetEnd(out);
  return out.str();
}

std::string ScheduleStart() {
  std::ostringstream out;
  WriteScheduleStart(out);
  return out.str();
}

std::string ScheduleRow(const ScheduleEntry& entry) {
  std::ostringstream out;
  WriteScheduleRow(out, entry);
  return out.str();
}

std::string ScheduleEnd(const ScheduleCounts& counts) {
  std::ostringstream out;
  WriteScheduleEnd(out, counts);
  return out.str();
}

// The error is tested first: a row that was not designed has passes false by default and would
// otherwise count as failing.
void Tally(ScheduleCounts& counts, const ScheduleEntry& entry) {
  if (entry.error) {
    ++counts.errors;
  } else if (entry.passes) {
    ++counts.passing;
  } else {
    ++counts.failing;
  }
}

}  // namespace

std::string MemberAnchor(long n) { return "member-" + std::to_string(n); }

std::string SheetPart(const SheetData& data, const std::string& anchor) {
  std::ostringstream out;
  WriteSheetDesign(out, data, anchor);
  return out.str();
}

namespace {

// Counts afresh on each call, because SheetPage writes the same entries again whenever a design is
// added.
void WritePage(AtomicFile& file, const SheetTitle& title, const std::vector<ScheduleEntry>& entries,
               const std::vector<std::string>& parts) {
  file.Write(Start(title));
  file.Write(ScheduleStart());
  ScheduleCounts counts;
  for (const ScheduleEntry& entry : entries) {
    file.Write(ScheduleRow(entry));
    Tally(counts, entry);
  }
  file.Write(ScheduleEnd(counts));
  for (const std::string& part : parts) file.Write(part);
  file.Write(End());
  file.Commit();
}

}  // namespace

SheetPage::SheetPage(std::string path, SheetTitle title)
    : path_(std::move(path)), title_(std::move(title)) {
  inplace_.emplace(path_, kWhat, kText);
  // A file written in place stays open and empty until Close, since what is written there cannot
  // be replaced by a later page.
  if (inplace_->direct()) return;
  WritePage(*inplace_, title_, entries_, parts_);
  inplace_.reset();
}

void SheetPage::Add(const SheetData& data) {
  // Taken before the push, hence the + 1; the entry's name below is taken after it. Both give the
  // same number: the first design is "1" and links to "#member-1".
  std::string anchor = MemberAnchor(static_cast<long>(parts_.size()) + 1);
  parts_.push_back(SheetPart(data, anchor));
  entries_.push_back(EntryOf(data, std::to_string(parts_.size()), "#" + anchor));
  if (inplace_) return;
  AtomicFile file(path_, kWhat, kText);
  WritePage(file, title_, entries_, parts_);
}

void SheetPage::Close() {
  // A replaced page is already complete after the last Add. The reset below makes a second Close
  // do nothing.
  if (!inplace_) return;
  WritePage(*inplace_, title_, entries_, parts_);
  inplace_.reset();
}

SheetStream::SheetStream(const std::string& path, SheetTitle title)
    : file_(path, kWhat, kText), parts_(path, kWhat) {
  file_.Write(Start(title));
  file_.Write(ScheduleStart());
}

void SheetStream::Add(const std::string& part, const ScheduleEntry& entry) {
  Tally(counts_, entry);
  file_.Write(ScheduleRow(entry));
  parts_.Write(part);
}

void SheetStream::Error(const ScheduleEntry& entry, const std::string& anchor) {
  Tally(counts_, entry);
  file_.Write(ScheduleRow(entry));
  std::ostringstream out;
  // The entry must carry its error, which is dereferenced without a test.
  WriteSheetError(out, entry.name, *entry.error, anchor);
  parts_.Write(out.str());
}

void SheetStream::Close() {
  file_.Write(ScheduleEnd(counts_));
  // The parts can follow only now: the schedule stands before them in the page and its rows kept
  // coming until Close.
  parts_.ReadBack([&](std::string_view piece) { file_.Write(piece); });
  file_.Write(End());
  file_.Commit();
}

SheetFolder::SheetFolder(const std::string& folder, SheetTitle title)
    : folder_(folder), title_(std::move(title)), index_(folder + "/index.html", kWhat, kText) {
  index_.Write(Start(title_));
  index_.Write(ScheduleStart());
}

void SheetFolder::Add(const std::string& id, const std::string& part,
                      const ScheduleEntry& entry) {
  // The page is committed before its row is written, so a page that throws leaves no row linking
  // to it. The id becomes the file name, so it must differ from member to member.
  AtomicFile page(folder_ + "/" + id + ".html", kWhat, kText);
  page.Write(Start(title_));
  page.Write(part);
  page.Write(End());
  page.Commit();
  Tally(counts_, entry);
  index_.Write(ScheduleRow(entry));
}

void SheetFolder::Error(const ScheduleEntry& entry) {
  Tally(counts_, entry);
  index_.Write(ScheduleRow(entry));
}

void SheetFolder::Close() {
  index_.Write(ScheduleEnd(counts_));
  index_.Write(End());
  index_.Commit();
}

}  // namespace quelt
