#include "batch/Batch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "batch/Schedule.h"
#include "batch/WorkerPool.h"
#include "calc/Classification.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Sections.h"
#include "cli/RunFiles.h"
#include "console/MemoryConsole.h"
#include "csv/Csv.h"
#include "dialogue/Dialogue.h"
#include "io/Files.h"
#include "sheet/SheetBuild.h"
#include "sheet/SheetFile.h"
#include "summary/Summary.h"
#include "summary/SummaryFile.h"
#include "text/Numbers.h"

namespace quelt {

namespace {

struct Task {  // one schedule row on its way to the summary
  long row = 0;
  std::vector<std::string> fields;  // as read from the schedule
  int misquoted = -1;               // the first field whose quotes are out of place, or -1
  ScheduleMember member;
  std::string refusal;  // why the row is not designed; "" for a member to design
  std::string design;   // the design as the row names it, for an error row
  std::string summary, report;
  std::string sheet;  // the member's part of the calculation sheet
  ScheduleEntry entry;  // its row of the sheet's schedule
  bool passes = false;  // a designed member whose final block gives no warning
  bool readable = false;  // the row read without a refusal: its id is checked as it is written
};

// The console of one batch member: its report is kept for a report file, or
// not formatted at all. A batch reads no keys: its answers come from the row.
// The report is printed in place into room that the worker owns and gives
// to each of its members in turn, so that the room grows only while the
// reports do, and is neither zeroed nor copied as it fills.
class ReportConsole : public Console {
 public:
  ReportConsole(bool keepreport, std::vector<char>& store) : store_(store) {
    if (!keepreport) {
      DiscardReport();
      return;
    }
    if (store.size() < kFirstRoom) store.resize(kFirstRoom);
    room_ = store.data();
    roomend_ = store.data() + store.size();
  }
  void Write(std::string_view text) override {
    if (Discards()) return;
    if (text.size() > static_cast<std::size_t>(roomend_ - room_)) Grow(text.size());
    std::memcpy(room_, text.data(), text.size());
    room_ += text.size();
  }
  int ReadByte() override { return EOF; }
  std::string_view report() const {
    if (Discards()) return {};
    return std::string_view(store_.data(), static_cast<std::size_t>(room_ - store_.data()));
  }

 protected:
  bool MakeRoom(std::size_t size) override {
    if (Discards()) return false;
    Grow(size);
    return true;
  }

 private:
  static constexpr std::size_t kFirstRoom = 256 * 1024;

  // Twice the room, or more where one text needs it; what is printed stays.
  void Grow(std::size_t size) {
    auto used = static_cast<std::size_t>(room_ - store_.data());
    std::size_t need = used + std::max(size, kLongestRoom);
    store_.resize(std::max(need, 2 * store_.size()));
    room_ = store_.data() + used;
    roomend_ = store_.data() + store_.size();
  }

  std::vector<char>& store_;
};

// The same dialogue and design functions as the menu, answered from the row. A search
// that has not settled after twice as many sweeps as the table has rows is
// taken as one that never will, so that a batch always ends.
void DesignMember(Task& t, const SectionTable& sections, const Rules& rules, bool announced,
                  bool keepreport, bool sheet, bool everyrow, ClassBlocks& blocks,
                  std::vector<char>& room, const LoadSettings& loads, bool loadcolumns) {
  if (!t.refusal.empty()) return;
  ReportConsole con(keepreport, room);
  // The sheet reads every row of the last sweep.
  if (sheet || everyrow) con.EvaluateEveryRow();
  int maxsweeps = 2 * static_cast<int>(sections.size());
  try {
    RowAnswers answers(con, t.member, sections, rules, loads);
    if (announced) PrintRules(con, rules);
    DesignResult result =
        AskAndDesign(con, answers, t.member.kind, sections, rules, maxsweeps, &blocks,
                     t.member.candidates);
    // A search that stopped early met a K that is no number: the member is
    // designed again, every row evaluated.
    if (!result.iteration.exact) {
      return DesignMember(t, sections, rules, announced, keepreport, sheet, true, blocks, room, loads,
                          loadcolumns);
    }
    if (!result.iteration.converged) {
      t.refusal = "no convergence after " + std::to_string(maxsweeps) + " sweeps";
      return;
    }
    std::string notfinite = NotFiniteReason(result);
    if (!notfinite.empty()) {
      t.refusal = "row " + std::to_string(t.row) + ": " + notfinite;
      return;
    }
    t.summary = SummaryRow(t.member.id, result, loadcolumns);
    t.passes = Warnings(result).passes();
    t.report.assign(con.report());
    if (sheet) {
      SheetData data = BuildSheet(result, sections, t.member.id);
      t.sheet = SheetPart(data, MemberAnchor(t.row));
      t.entry = EntryOf(data, t.member.id.empty() ? "row " + std::to_string(t.row) : t.member.id,
                        "");
    }
  } catch (const RowRefused& refused) {
    t.refusal = refused.why;
  }
}

bool IsDeviceName(const std::string& id) {
  std::string stem = id.substr(0, id.find('.'));
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const char* name : {"CON", "PRN", "AUX", "NUL"}) {
    if (stem == name) return true;
  }
  bool numbered = stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 ||
                                       stem.compare(0, 3, "LPT") == 0);
  return numbered && stem[3] >= '1' && stem[3] <= '9';
}

// An id that names a report file in the reports folder and nothing else.
bool IsPlainId(const std::string& id) {
  if (id.empty() || id.size() > 100 || id[0] == '.' || IsDeviceName(id)) return false;
  for (char c : id) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') {
      return false;
    }
  }
  return true;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

class Batch {
 public:
  Batch(const Options& o, const SectionTable& sections, SummaryFile& summary, SheetStream* sheet,
        SheetFolder* sheets, const ReportFolder* reportfolder, const ReportFolder* sheetsfolder,
        WorkerPool& workers, bool loads)
      : o_(o),
        loads_(loads),
        sections_(sections),
        summary_(summary),
        sheet_(sheet),
        sheets_(sheets),
        reportfolder_(reportfolder),
        sheetsfolder_(sheetsfolder),
        workers_(workers),
        classblocks_(static_cast<std::size_t>(workers.jobs())),
        reportrooms_(static_cast<std::size_t>(workers.jobs())) {}

  // Reads, designs and writes the rows as a stream on every worker at once:
  // each takes the next row (the reading of records is one at a time), reads
  // and designs it, and writes the rows done in schedule order. A worker takes
  // no row more than a window ahead of the next to write, so memory stays
  // bounded however long the schedule, and no worker waits for a piece of
  // rows to end.
  int Run(CsvReader& reader, const ScheduleHeader& header) {
    // Reports and sheet parts are kept until their rows are written.
    bool large = o_.reports || sheet_ || sheets_;
    Stream stream(static_cast<std::size_t>(workers_.jobs()) * (large ? 4 : 128), large ? 1 : 32);
    auto serve = [&](std::size_t, int worker) { Serve(stream, reader, header, worker); };
    workers_.ForEachOnWorker(static_cast<std::size_t>(workers_.jobs()), serve);
    if (stream.failure) std::rethrow_exception(stream.failure);
    return errors_ ? 1 : 0;
  }

  // Why the schedule could not be read to its end, or "".
  const std::string& unreadable() const { return unreadable_; }

  // What the batch tells standard error at its end, after the rows not
  // designed: the columns passed over and the members that do not pass.
  void Tell() const {
    if (!passedover_.empty()) {
      std::vector<int> columns(passedover_.begin(), passedover_.end());
      std::fprintf(stderr, "%s\n", PassedOverNote(o_.rules, columns).c_str());
    }
    if (failing_ == 0) return;
    std::string ids;
    for (const std::string& id : failingids_) ids += (ids.empty() ? "" : ", ") + id;
    if (failing_ > kNamedFailures)
      ids += ", ... and " + std::to_string(failing_ - kNamedFailures) + " more";
    std::fprintf(stderr, "%ld of %ld members do not pass: %s\n", failing_, designed_, ids.c_str());
  }

 private:
  struct Stream {  // the rows between the schedule and the summary
    Stream(std::size_t window, std::size_t run) : slots(window), run(run) {}
    std::vector<Task> slots;  // row n (taken n-th) in slot n % slots.size()
    std::size_t run;          // the rows a worker takes at once
    // The schedule and the rows read from it, one reader at a time.
    std::mutex reading;
    long row = 0;  // the schedule's last row read, counted from 1
    // What the workers share: taken and written, the rows done, the failure.
    std::mutex mutex;
    std::condition_variable space;  // rows were written, the schedule ended, or a failure
    std::vector<bool> done = std::vector<bool>(slots.size(), false);
    std::size_t taken = 0, written = 0;
    bool ended = false;          // the schedule has no more rows
    bool writing = false;        // a worker writes the rows done
    std::exception_ptr failure;  // the first exception of a worker: the batch stops
  };

  struct Rows {  // rows first up to last, taken at once by one worker
    std::size_t first, last;
  };

  void Serve(Stream& s, CsvReader& reader, const ScheduleHeader& header, int worker) {
    try {
      for (Rows taken; Take(s, reader, taken);) {
        for (std::size_t n = taken.first; n < taken.last; ++n) {
          Task& t = s.slots[n % s.slots.size()];
          Read(header, t);
          DesignMember(t, sections_, o_.rules, o_.announced, o_.reports.has_value(),
                       sheet_ != nullptr || sheets_ != nullptr, o_.everyrow, classblocks_[worker],
                       reportrooms_[worker], o_.loads, loads_);
        }
        Done(s, taken);
      }
    } catch (...) {
      std::lock_guard<std::mutex> lock(s.mutex);
      if (!s.failure) s.failure = std::current_exception();
      s.space.notify_all();
    }
  }

  // The next rows to design, at most a run of them, each with its fields in
  // its slot: false at the end of the schedule or after a failure. Rows are
  // taken a few at a time, and read outside the lock the workers share, so
  // that they seldom wait for each other.
  bool Take(Stream& s, CsvReader& reader, Rows& taken) {
    std::lock_guard<std::mutex> read(s.reading);
    std::size_t room;
    {
      std::unique_lock<std::mutex> lock(s.mutex);
      s.space.wait(lock, [&] {
        return s.ended || s.failure || s.taken - s.written < s.slots.size();
      });
      if (s.ended || s.failure) return false;
      taken.first = s.taken;
      room = std::min(s.run, s.slots.size() - (s.taken - s.written));
    }
    taken.last = taken.first;
    bool more = true;
    while (taken.last - taken.first < room && (more = ReadRow(s, reader, taken.last))) ++taken.last;
    std::lock_guard<std::mutex> lock(s.mutex);
    s.taken = taken.last;
    for (std::size_t n = taken.first; n < taken.last; ++n) s.done[n % s.slots.size()] = false;
    if (!more) {
      s.ended = true;
      s.space.notify_all();
    }
    return taken.last > taken.first;
  }

  // Reads the next row that is not left empty into slot n: false where the
  // schedule has no more.
  bool ReadRow(Stream& s, CsvReader& reader, std::size_t n) {
    Task& t = s.slots[n % s.slots.size()];
    for (;;) {
      if (!reader.Next(t.fields)) {
        unreadable_ = Unreadable(reader, s.row + 1);
        return false;
      }
      ++s.row;
      // A row left empty, as spreadsheets write them at the end, is passed
      // over; it still counts, so that the rows after it keep their numbers.
      if (!IsEmptyRow(t.fields) || reader.misquoted() >= 0) break;
    }
    t.row = s.row;
    t.misquoted = reader.misquoted();
    return true;
  }

  // The rows of `taken` are designed. The rows done from the next to write
  // on are written, in order, by one worker at a time and outside the lock.
  void Done(Stream& s, const Rows& taken) {
    std::unique_lock<std::mutex> lock(s.mutex);
    for (std::size_t n = taken.first; n < taken.last; ++n) s.done[n % s.slots.size()] = true;
    if (s.writing) return;
    s.writing = true;
    while (!s.failure && s.written < s.taken && s.done[s.written % s.slots.size()]) {
      std::size_t from = s.written, to = from;
      while (to < s.taken && s.done[to % s.slots.size()]) ++to;
      lock.unlock();
      for (std::size_t n = from; n < to; ++n) {
        Task& t = s.slots[n % s.slots.size()];
        Write(t);
        // What the row kept goes; its fields keep their room for the next
        // row read into the slot, so that the reading allocates nothing.
        std::vector<std::string> fields = std::move(t.fields);
        t = Task();
        t.fields = std::move(fields);
      }
      lock.lock();
      s.written = to;
      s.space.notify_all();
    }
    s.writing = false;
  }

  // Reads the fields of row `t` into its member, on the worker that designs
  // it: nothing the batch keeps is touched.
  void Read(const ScheduleHeader& header, Task& t) const {
    t.design = Field(header, t.fields, "design");
    t.refusal = t.misquoted >= 0
                    ? Misquoted(header, t.misquoted, t.row)
                    : ReadMember(header, t.fields, t.row, sections_, o_.rules, t.member,
                                 o_.candidates);
    if (t.member.id.empty()) t.member.id = Field(header, t.fields, "id");
    t.readable = t.refusal.empty();
  }

  static std::string Unreadable(const CsvReader& reader, long row) {
    if (reader.error() != 0) return std::strerror(reader.error());
    if (reader.unclosed()) return "row " + std::to_string(row) + " has a quote that never closes";
    return "";
  }

  // The name of a row on the page and on standard error: its id, or where
  // it has none its row.
  static std::string Name(const Task& t) {
    return t.member.id.empty() ? "row " + std::to_string(t.row) : t.member.id;
  }

  // With reports or sheets, each id names a file of its own in the folder;
  // the sheets' index keeps its name.
  std::string CheckId(const std::string& id, long row) {
    std::string where = "row " + std::to_string(row) + ", id: ";
    if (!IsPlainId(id)) {
      return where + "\"" + id + "\" cannot name a report file (letters, digits, '.', '-', '_').";
    }
    if (!ids_.insert(Lower(id)).second) return where + "\"" + id + "\" names an earlier member.";
    if (reportfolder_) {
      if (const RunFile* f = reportfolder_->Clash(id + ".txt")) {
        return where + *o_.reports + "/" + id + ".txt is the " + f->what;
      }
    }
    if (sheetsfolder_) {
      if (Lower(id) == "index") {
        return where + "\"" + id + "\" would be " + *o_.sheets + "/index.html, the schedule's page.";
      }
      if (const RunFile* f = sheetsfolder_->Clash(id + ".html")) {
        return where + *o_.sheets + "/" + id + ".html is the " + f->what;
      }
    }
    return "";
  }

  // The member's row of the sheet's schedule, linking to `link`.
  static ScheduleEntry Linked(ScheduleEntry entry, std::string link) {
    entry.link = std::move(link);
    return entry;
  }

  void Write(Task& t) {
    // The ids are checked in schedule order, as the rows are written: a
    // member whose id cannot name its report is an error row, whatever its
    // design gave.
    if (t.readable) {
      std::string why =
          o_.reports || o_.sheets ? CheckId(t.member.id, t.row) : std::string();
      if (why.empty()) {
        passedover_.insert(t.member.passedover.begin(), t.member.passedover.end());
      } else {
        t.refusal = why;
      }
    }
    if (!t.refusal.empty()) {
      ++errors_;
      std::fprintf(stderr, "not designed: %s: %s\n", Name(t).c_str(), t.refusal.c_str());
      summary_.Write(SummaryErrorRow(t.member.id, t.design, o_.rules, t.refusal, loads_));
      ScheduleEntry entry{Name(t), "", t.design, "", "", std::nullopt, false, t.refusal};
      if (sheet_) {
        NoteLargePage();
        sheet_->Error(Linked(entry, "#" + MemberAnchor(t.row)), MemberAnchor(t.row));
      }
      if (sheets_) sheets_->Error(entry);
      return;
    }
    ++designed_;
    if (!t.passes && failing_++ < kNamedFailures) failingids_.push_back(t.member.id);
    if (sheet_) {
      NoteLargePage();
      sheet_->Add(t.sheet, Linked(t.entry, "#" + MemberAnchor(t.row)));
    }
    if (sheets_) sheets_->Add(t.member.id, t.sheet, Linked(t.entry, t.member.id + ".html"));
    if (o_.reports) {
      AtomicFile file(*o_.reports + "/" + t.member.id + ".txt", "report", true);
      file.Write(t.report);
      file.Commit();
    }
    summary_.Write(t.summary);
  }

  // One page of a schedule this long is slow to open: the note says so once,
  // and the page is written all the same.
  void NoteLargePage() {
    if (++pagemembers_ != kLargestPage + 1) return;
    std::fprintf(stderr, "note: use --sheets DIR for a schedule of more than %ld members\n",
                 kLargestPage);
  }

  const Options& o_;
  bool loads_;  // the summary has the columns of beams given by their loads
  const SectionTable& sections_;
  SummaryFile& summary_;
  SheetStream* sheet_;  // none without --html
  SheetFolder* sheets_;  // none without --sheets
  const ReportFolder* reportfolder_;  // none without --reports
  const ReportFolder* sheetsfolder_;  // none without --sheets
  static constexpr long kLargestPage = 500;
  long pagemembers_ = 0;  // the members and rows not designed on the page so far
  WorkerPool& workers_;
  std::vector<ClassBlocks> classblocks_;  // each worker's, kept for the whole batch
  std::vector<std::vector<char>> reportrooms_;  // each worker's room for its reports
  std::set<std::string> ids_;
  int errors_ = 0;
  std::string unreadable_;
  std::set<int> passedover_;  // columns, in the order of kScheduleColumns
  long designed_ = 0;         // members designed, passing or not
  // The members that do not pass, the first of them by id: a line of a
  // million ids would help no one, and memory stays bounded.
  static constexpr long kNamedFailures = 20;
  long failing_ = 0;
  std::vector<std::string> failingids_;
};

// --jobs, or a thread for each core.
int Jobs(const Options& o) {
  if (o.jobs > 0) return o.jobs;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int CannotRead(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "quelt: cannot read the schedule: %s: %s\n", path.c_str(), why.c_str());
  return 2;
}

int CannotRead(const std::string& path, int error) {
  return CannotRead(path, std::strerror(error));
}

}  // namespace

SheetTitle SheetTitleOf(const Options& o) {
  const TitleFields& t = o.title;
  return SheetTitle{t.project, t.job, t.designer, t.checker, t.date,
                    NamesOf(o.rules.set).title, ShortestNumber(o.rules.Fy)};
}

int RunBatch(const Options& o, const ReadFn& read) {
  ReportWritesPastTheSizeLimit();
  std::FILE* in = std::fopen(o.batch->c_str(), "rb");
  if (in == nullptr) return CannotRead(*o.batch, errno);
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{in};
  // The summary is truncated when it opens and the page replaced: were
  // either the schedule or the catalogue, what is not read yet would be lost.
  std::string samefile = SameFileRefusal(RunFiles(o));
  if (!samefile.empty()) {
    std::fprintf(stderr, "quelt: %s\n", samefile.c_str());
    return 2;
  }
  CsvReader reader(in, read);
  std::vector<std::string> fields;
  ScheduleHeader header;
  if (!reader.Next(fields)) {
    if (reader.error() != 0) return CannotRead(*o.batch, reader.error());
    if (reader.unclosed()) return CannotRead(*o.batch, "the header has a quote that never closes");
    std::fprintf(stderr, "quelt: the schedule %s has no header\n", o.batch->c_str());
    return kUsageError;
  }
  std::string refusal = ReadHeader(fields, header);
  if (!refusal.empty()) {
    std::fprintf(stderr, "quelt: the schedule %s: %s\n", o.batch->c_str(), refusal.c_str());
    return kUsageError;
  }
  if (o.reports && !IsFolder(*o.reports)) {
    std::fprintf(stderr, "quelt: cannot write the report: %s is not a folder\n",
                 o.reports->c_str());
    return 2;
  }
  if (o.sheets && !IsFolder(*o.sheets)) {
    std::fprintf(stderr, "quelt: cannot write the calculation sheet: %s is not a folder\n",
                 o.sheets->c_str());
    return 2;
  }
  SectionTable sections;
  CatalogueSource source;
  if (o.catalogue) source = CatalogueSource{*o.catalogue, true};
  if (std::optional<CatalogueRefusal> refusal = ReadCatalogue(sections, source)) {
    std::fprintf(stderr, "quelt: cannot design without the catalogue: %s\n",
                 refusal->reason.c_str());
    return 3;
  }
  // A listed section the catalogue lacks is refused before any row.
  if (std::string unfit = CandidatesRefusal(o.candidates, sections); !unfit.empty()) {
    std::fprintf(stderr, "quelt: %s\nTry 'quelt --help'.\n", unfit.c_str());
    return kUsageError;
  }
  // The threads before any file is written: a batch that cannot start them
  // writes nothing.
  int jobs = Jobs(o);
  std::optional<WorkerPool> workers;
  try {
    workers.emplace(jobs);
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "quelt: cannot start %d threads: %s\n", jobs, e.code().message().c_str());
    return 2;
  }
  if (o.html || o.reports || o.sheets) RemoveTemporaryFilesOnSignals();
  // The page first: a batch whose page cannot be written writes nothing.
  std::optional<SheetStream> sheet;
  if (o.html) sheet.emplace(*o.html, SheetTitleOf(o));
  std::optional<ReportFolder> sheetsfolder;
  std::optional<SheetFolder> sheets;
  if (o.sheets) {
    sheetsfolder.emplace(*o.sheets, RunFiles(o));
    if (const RunFile* f = sheetsfolder->Clash("index.html")) {
      std::fprintf(stderr, "quelt: cannot write the calculation sheet: %s/index.html is the %s\n",
                   o.sheets->c_str(), f->what);
      return 2;
    }
    sheets.emplace(*o.sheets, SheetTitleOf(o));
  }
  // The summary names the loads' results where the schedule names loads.
  bool loads = o.loads.asked || NamesLoads(header);
  std::optional<SummaryFile> summary;
  if (o.summary) {
    summary.emplace(*o.summary, loads);
  } else {
    summary.emplace(loads);
  }
  // Opened before the first design, every output is there to be compared.
  std::optional<ReportFolder> reportfolder;
  if (o.reports) reportfolder.emplace(*o.reports, RunFiles(o));
  Batch batch(o, sections, *summary, sheet ? &*sheet : nullptr, sheets ? &*sheets : nullptr,
              reportfolder ? &*reportfolder : nullptr, sheetsfolder ? &*sheetsfolder : nullptr,
              *workers, loads);
  int status = batch.Run(reader, header);
  summary->Close();
  if (sheet) sheet->Close();
  if (sheets) sheets->Close();
  batch.Tell();
  if (!batch.unreadable().empty()) return CannotRead(*o.batch, batch.unreadable());
  return status;
}

}  // namespace quelt
