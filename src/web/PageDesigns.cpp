/*
 * Runs designs for a caller that passes file paths and options, and hands refusals back as text or
 * an exit status. A single member goes from catalogue to schedule row to AskAndDesign, whose
 * console output becomes the report; each stage runs only if the one before it refused nothing. A
 * whole schedule is left to RunBatch, with a reader that counts bytes. The calls share no state:
 * each reads the catalogue or sets up its options anew.
 */
#include "web/PageDesigns.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "batch/Batch.h"
#include "batch/Schedule.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Sections.h"
#include "console/MemoryConsole.h"
#include "csv/Csv.h"
#include "dialogue/Dialogue.h"
#include "sheet/SheetBuild.h"
#include "sheet/SheetFile.h"
#include "summary/Summary.h"

namespace quelt {

namespace {

CatalogueSource SourceOf(const Options& options) {
  if (!options.catalogue) return CatalogueSource{};
  return CatalogueSource{*options.catalogue, true};
}

// The refusal of a schedule row names its column after the row: "row 1, L:
// Please enter a value greater than 0." is the field L's "Please enter a
// value greater than 0.".
void Refuse(PageMember& m, const std::string& why) {
  const std::string row = "row 1, ";
  std::size_t colon = why.find(": ");
  // In "row 1, L: Please" the colon is at 8 and the prefix is 7 long, so the column is the one
  // character "L" and the refusal starts at 10. Text of another form is kept whole, with no
  // column.
  if (why.compare(0, row.size(), row) == 0 && colon != std::string::npos) {
    m.column = why.substr(row.size(), colon - row.size());
    m.refusal = why.substr(colon + 2);
  } else {
    m.refusal = why;
  }
}

}  // namespace

PageMember DesignPageMember(const std::string& path, const std::string& sheet,
                            const Options& options) {
  PageMember m;
  SectionTable sections;
  if (std::optional<CatalogueRefusal> refusal = ReadCatalogue(sections, SourceOf(options))) {
    m.column = "catalogue";
    m.refusal = refusal->reason;
    return m;
  }
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    m.refusal = "the form cannot be read";
    return m;
  }
  CsvReader reader(in);
  std::vector<std::string> fields;
  ScheduleHeader header;
  ScheduleMember member;
  // Stands if the file ends before the header or before the first row; otherwise the header's or
  // row's verdict replaces it, and an empty verdict means the member was read.
  std::string why = "the form holds no member";
  if (reader.Next(fields)) {
    std::string columns = ReadHeader(fields, header);
    if (!columns.empty()) {
      why = columns;
    } else if (reader.Next(fields)) {
      // A misquoted field is refused before ReadMember takes any value from the row.
      why = reader.misquoted() >= 0 ? Misquoted(header, reader.misquoted(), 1)
                                    : ReadMember(header, fields, 1, sections, options.rules,
                                                 member, options.candidates);
    }
  }
  std::fclose(in);
  if (!why.empty()) {
    Refuse(m, why);
    return m;
  }
  // A menu session's search has no bound; the page's has the batch's, so
  // that it always ends.
  int maxsweeps = 2 * static_cast<int>(sections.size());
  // The console has no input to give: the answers come from the row through RowAnswers, and the
  // console gathers the output for the report.
  MemoryConsole con("");
  try {
    RowAnswers answers(con, member, sections, options.rules, options.loads);
    if (options.announced) PrintRules(con, options.rules);
    DesignResult result = AskAndDesign(con, answers, member.kind, sections, options.rules,
                                       maxsweeps, nullptr, member.candidates);
    if (!result.iteration.converged) {
      m.refusal = "no convergence after " + std::to_string(maxsweeps) + " sweeps";
      return m;
    }
    std::string notfinite = NotFiniteReason(result);
    if (!notfinite.empty()) {
      m.refusal = notfinite;
      return m;
    }
    // Only a converged design with finite results gets here, so the refusals above leave summary
    // and report empty and the sheet path unused.
    m.summary =
        SummaryHeader(options.loads.asked) + SummaryRow("1", result, options.loads.asked);
    m.report = con.output();
    // The menu's page of one design.
    SheetPage page(sheet, SheetTitleOf(options));
    page.Add(BuildSheet(result, sections, std::nullopt));
    page.Close();
  } catch (const RowRefused& refused) {
    Refuse(m, refused.why);
  }
  return m;
}

int DesignPageSchedule(const std::string& path, const std::string& summary,
                       const std::string& sheet, const Options& options,
                       const std::function<void(long)>& progress) {
  Options o = options;
  o.batch = path;
  o.summary = summary;
  o.html = sheet;
  o.jobs = 1;
  // A line at a time, so that the bytes read follow the rows designed.
  long done = 0;
  // Hands over at most one line a call: "ab\n" returns 3 and adds 3 to the count. A line longer
  // than `size` is split over several calls, and 0 is returned at the end of the file.
  ReadFn lines = [&](std::FILE* fp, char* data, std::size_t size, int& error) {
    std::size_t n = 0;
    while (n < size) {
      int c = std::fgetc(fp);
      if (c == EOF) break;
      data[n++] = static_cast<char>(c);
      if (c == '\n') break;
    }
    // A short count is normal after a newline or at the end of the file, so ferror has to tell a
    // failed read apart.
    if (n < size && std::ferror(fp)) error = EIO;
    done += static_cast<long>(n);
    progress(done);
    return n;
  };
  return RunBatch(o, lines);
}

std::string PageDesignations(const Options& options) {
  SectionTable sections;
  if (std::optional<CatalogueRefusal> refusal = ReadCatalogue(sections, SourceOf(options))) {
    return "refused: " + refusal->reason;
  }
  std::string list;
  for (const Section& s : sections) list += Designation(s) + "\n";
  return list;
}

}  // namespace quelt
