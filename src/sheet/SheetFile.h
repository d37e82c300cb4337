#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/Files.h"
#include "sheet/SheetData.h"
#include "sheet/SheetWriter.h"

namespace quelt {

/// The id of the n-th member's part of a page: "member-3".
std::string MemberAnchor(long n);

/// One design's part of the page, as the page holds it, a section of id
/// `anchor`.
std::string SheetPart(const SheetData& data, const std::string& anchor);

/// The menu's page of every design completed so far: the title block, the
/// schedule of the designs, then each design. A page that is replaced is
/// written anew after each design, so that it is whole whenever the session
/// ends; a page written in place (a device, a FIFO) is opened at once and
/// written once, by Close. Throws FileFailed.
class SheetPage {
 public:
  /// Writes the empty page, or opens the file written in place, so that a
  /// page that cannot be written fails before the first design.
  SheetPage(std::string path, SheetTitle title);
  void Add(const SheetData& data);
  void Close();

 private:
  std::string path_;
  SheetTitle title_;
  std::vector<std::string> parts_;
  std::vector<ScheduleEntry> entries_;
  std::optional<AtomicFile> inplace_;
};

/// A batch's page: the title block, the schedule of every member, then the
/// members' parts in schedule order. The schedule's rows stream into the
/// page (its temporary file, where it is replaced) and the parts into a
/// scratch file, which follows the schedule when Close completes the page,
/// so memory stays flat. Throws FileFailed.
class SheetStream {
 public:
  SheetStream(const std::string& path, SheetTitle title);
  /// A designed member's part and its row of the schedule.
  void Add(const std::string& part, const ScheduleEntry& entry);
  /// The part and the row of a schedule row that could not be designed.
  void Error(const ScheduleEntry& entry, const std::string& anchor);
  void Close();

 private:
  AtomicFile file_;
  ScratchFile parts_;
  ScheduleCounts counts_;
};

/// A batch's sheets as a folder: DIR/index.html holds the title block and the
/// schedule, linking to DIR/<id>.html, one page for each member, each written
/// whole as its row is. Throws FileFailed.
class SheetFolder {
 public:
  SheetFolder(const std::string& folder, SheetTitle title);
  /// Writes DIR/<id>.html, the page of a designed member, and its row.
  void Add(const std::string& id, const std::string& part, const ScheduleEntry& entry);
  /// The row of a schedule row that could not be designed.
  void Error(const ScheduleEntry& entry);
  void Close();

 private:
  std::string folder_;
  SheetTitle title_;
  AtomicFile index_;
  ScheduleCounts counts_;
};

}  // namespace quelt
