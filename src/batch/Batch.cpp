#include "batch/Batch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string>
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

namespace quelt {

namespace {

struct Task {  // one schedule row on its way to the summary
  long row = 0;
  ScheduleMember member;
  std::string refusal;  // why the row is not designed; "" for a member to design
  std::string design;   // the design as the row names it, for an error row
  std::string summary, report;
  std::string sheet;  // the member's part of the calculation sheet
  bool passes = false;  // a designed member whose final block gives no warning
};

// The console of one batch member: its report is kept for a report file, or
// not formatted at all. A batch reads no keys: its answers come from the row.
class ReportConsole : public Console {
 public:
  explicit ReportConsole(bool keepreport) : keepreport_(keepreport) {}
  bool Discards() const override { return !keepreport_; }
  void Write(std::string_view text) override {
    if (keepreport_) report_.append(text);
  }
  int ReadByte() override { return EOF; }
  const std::string& report() const { return report_; }

 private:
  bool keepreport_;
  std::string report_;
};

// The same dialogue and design functions as the menu, answered from the row. A search
// that has not settled after twice as many sweeps as the table has rows is
// taken as one that never will, so that a batch always ends.
void DesignMember(Task& t, const SectionTable& sections, const Options& o, bool sheet,
                  bool loads, ClassBlocks& blocks) {
  const Rules& rules = o.rules;
  bool announced = o.announced, keepreport = o.reports.has_value();
  if (!t.refusal.empty()) return;
  ReportConsole con(keepreport);
  int maxsweeps = 2 * static_cast<int>(sections.size());
  try {
    RowAnswers answers(con, t.member, sections, rules, o.loads);
    if (announced) PrintRules(con, rules);
    DesignResult result =
        AskAndDesign(con, answers, t.member.kind, sections, rules, maxsweeps, &blocks);
    if (!result.iteration.converged) {
      t.refusal = "no convergence after " + std::to_string(maxsweeps) + " sweeps";
      return;
    }
    std::string notfinite = NotFiniteReason(result);
    if (!notfinite.empty()) {
      t.refusal = "row " + std::to_string(t.row) + ": " + notfinite;
      return;
    }
    t.summary = SummaryRow(t.member.id, result, loads);
    t.passes = Warnings(result).passes();
    t.report = con.report();
    if (sheet) t.sheet = SheetPart(BuildSheet(result, sections, t.member.id));
  } catch (const RowRefused& refused) {
    t.refusal = refused.why;
  }
}

// Designs the tasks on the batch's threads, each taking the next task not
// taken and keeping its class blocks in its own of `blocks`, one a worker.
void DesignAll(std::vector<Task>& tasks, const SectionTable& sections, const Options& o,
               bool sheet, bool loads, WorkerPool& workers, std::vector<ClassBlocks>& blocks) {
  workers.ForEachOnWorker(tasks.size(), [&](std::size_t i, int worker) {
    DesignMember(tasks[i], sections, o, sheet, loads, blocks[worker]);
  });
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
        const ReportFolder* reportfolder, WorkerPool& workers, bool loads)
      : o_(o),
        loads_(loads),
        sections_(sections),
        summary_(summary),
        sheet_(sheet),
        reportfolder_(reportfolder),
        workers_(workers),
        classblocks_(static_cast<std::size_t>(workers.jobs())) {}

  // Reads, designs and writes the rows in pieces, so memory stays bounded
  // however long the schedule.
  int Run(CsvReader& reader, const ScheduleHeader& header) {
    // Reports and sheet parts are kept until their rows are written.
    bool large = o_.reports || sheet_;
    std::size_t piece = static_cast<std::size_t>(workers_.jobs()) * (large ? 4 : 64);
    std::vector<std::string> fields;
    long row = 0;
    for (bool more = true; more;) {
      std::vector<Task> tasks;
      while (tasks.size() < piece && (more = reader.Next(fields))) {
        ++row;
        // A row left empty, as spreadsheets write them at the end, is passed
        // over; it still counts, so that the rows after it keep their numbers.
        if (IsEmptyRow(fields) && reader.misquoted() < 0) continue;
        tasks.push_back(Read(header, fields, reader.misquoted(), row));
      }
      if (!more) unreadable_ = Unreadable(reader, row + 1);
      DesignAll(tasks, sections_, o_, sheet_ != nullptr, loads_, workers_, classblocks_);
      for (const Task& t : tasks) Write(t);
    }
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
  Task Read(const ScheduleHeader& header, const std::vector<std::string>& fields, int misquoted,
            long row) {
    Task t;
    t.row = row;
    t.design = Field(header, fields, "design");
    t.refusal = misquoted >= 0 ? Misquoted(header, misquoted, row)
                               : ReadMember(header, fields, row, sections_, o_.rules, t.member);
    if (t.refusal.empty() && o_.reports) t.refusal = CheckId(t.member.id, row);
    if (t.member.id.empty()) t.member.id = Field(header, fields, "id");
    if (t.refusal.empty()) {
      passedover_.insert(t.member.passedover.begin(), t.member.passedover.end());
    }
    return t;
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

  // With reports, each id names a file of its own in the folder.
  std::string CheckId(const std::string& id, long row) {
    std::string where = "row " + std::to_string(row) + ", id: ";
    if (!IsPlainId(id)) {
      return where + "\"" + id + "\" cannot name a report file (letters, digits, '.', '-', '_').";
    }
    if (!ids_.insert(Lower(id)).second) return where + "\"" + id + "\" names an earlier member.";
    if (const RunFile* f = reportfolder_->Clash(id + ".txt")) {
      return where + *o_.reports + "/" + id + ".txt is the " + f->what;
    }
    return "";
  }

  void Write(const Task& t) {
    if (!t.refusal.empty()) {
      ++errors_;
      std::fprintf(stderr, "not designed: %s: %s\n", Name(t).c_str(), t.refusal.c_str());
      summary_.Write(SummaryErrorRow(t.member.id, t.design, o_.rules, t.refusal, loads_));
      if (sheet_) sheet_->Error(Name(t), t.refusal);
      return;
    }
    ++designed_;
    if (!t.passes && failing_++ < kNamedFailures) failingids_.push_back(t.member.id);
    if (sheet_) sheet_->Add(t.sheet);
    if (o_.reports) {
      AtomicFile file(*o_.reports + "/" + t.member.id + ".txt", "report", true);
      file.Write(t.report);
      file.Commit();
    }
    summary_.Write(t.summary);
  }

  const Options& o_;
  bool loads_;  // the summary has the columns of beams given by their loads
  const SectionTable& sections_;
  SummaryFile& summary_;
  SheetStream* sheet_;  // none without --html
  const ReportFolder* reportfolder_;  // none without --reports
  WorkerPool& workers_;
  std::vector<ClassBlocks> classblocks_;  // each worker's, kept for the whole batch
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
  SectionTable sections;
  CatalogueSource source;
  if (o.catalogue) source = CatalogueSource{*o.catalogue, true};
  if (std::optional<CatalogueRefusal> refusal = ReadCatalogue(sections, source)) {
    std::fprintf(stderr, "quelt: cannot design without the catalogue: %s\n",
                 refusal->reason.c_str());
    return 3;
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
  if (o.html || o.reports) RemoveTemporaryFilesOnSignals();
  // The page first: a batch whose page cannot be written writes nothing.
  std::optional<SheetStream> sheet;
  if (o.html) sheet.emplace(*o.html);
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
  Batch batch(o, sections, *summary, sheet ? &*sheet : nullptr,
              reportfolder ? &*reportfolder : nullptr, *workers, loads);
  int status = batch.Run(reader, header);
  summary->Close();
  if (sheet) sheet->Close();
  batch.Tell();
  if (!batch.unreadable().empty()) return CannotRead(*o.batch, batch.unreadable());
  return status;
}

}  // namespace quelt
