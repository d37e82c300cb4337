#include <cstdio>
#include <optional>
#include <string>

#include "Menu.h"
#include "batch/Batch.h"
#include "cli/Options.h"
#include "cli/RunFiles.h"
#include "console/TerminalConsole.h"
#include "io/Files.h"
#include "sheet/SheetFile.h"
#include "summary/Summary.h"
#include "summary/SummaryFile.h"

namespace {

// The menu, then the rest of the report. Input that ends inside a design is
// status 1, and piped answers to a design without its catalogue status 3,
// each after the report written so far; a summary that cannot be written is
// status 2, also after the report written so far.
int MenuStatus(quelt::TerminalConsole& con, const quelt::MenuSession& session) {
  try {
    int status = quelt::RunMenu(con, session);
    con.Flush();
    return status;
  } catch (const quelt::InputEnded& e) {
    con.Flush();
    std::fprintf(stderr, "quelt: %s\n", e.what());
    return 1;
  } catch (const quelt::CatalogueRefused& e) {
    con.Flush();
    std::fprintf(stderr, "quelt: %s\n", e.what());
    return 3;
  } catch (const quelt::FileFailed& e) {
    con.Flush();
    std::fprintf(stderr, "quelt: %s\n", e.what());
    return 2;
  }
}

// A menu session; with --summary every completed design adds its row,
// counted from 1, and with --html its part of the calculation sheet. No
// two of the catalogue, the summary and the page may be one file: a
// summary over the catalogue would truncate it before the first design.
int RunSession(const quelt::Options& options) {
  std::string refusal;
  if (options.summary || options.html) refusal = quelt::SameFileRefusal(quelt::RunFiles(options));
  if (!refusal.empty()) {
    std::fprintf(stderr, "quelt: %s\n", refusal.c_str());
    return 2;
  }
  // A section named or listed that the catalogue lacks is refused before
  // the menu; a catalogue that cannot be read now is refused by the design.
  if (options.candidates.section || options.candidates.listed) {
    quelt::CatalogueSource source;
    if (options.catalogue) source = quelt::CatalogueSource{*options.catalogue, true};
    quelt::SectionTable sections;
    std::string unfit;
    if (!quelt::ReadCatalogue(sections, source)) {
      unfit = quelt::CandidatesRefusal(options.candidates, sections);
    }
    if (!unfit.empty()) {
      std::fprintf(stderr, "quelt: %s\nTry 'quelt --help'.\n", unfit.c_str());
      return quelt::kUsageError;
    }
  }
  if (options.html) quelt::RemoveTemporaryFilesOnSignals();
  std::optional<quelt::SummaryFile> summary;
  if (options.summary) summary.emplace(*options.summary, options.loads.asked);
  // A page that cannot be written fails before the first design.
  std::optional<quelt::SheetPage> page;
  if (options.html) page.emplace(*options.html, quelt::SheetTitleOf(options));
  quelt::MenuSession session;
  if (options.catalogue) session.catalogue = quelt::CatalogueSource{*options.catalogue, true};
  session.candidates = options.candidates;
  quelt::TerminalConsole con;
  session.rules = options.rules;
  session.announced = options.announced;
  session.loads = options.loads;
  int completed = 0;
  if (summary) {
    session.completed = [&](const quelt::DesignResult& result) {
      summary->Write(quelt::SummaryRow(std::to_string(++completed), result, options.loads.asked));
    };
  }
  if (page) session.sheet = [&](const quelt::SheetData& data) { page->Add(data); };
  int status = MenuStatus(con, session);
  if (summary) summary->Close();
  if (page) page->Close();
  return status;
}

}  // namespace

// A report, a file or answers that cannot be written or read are
// status 2.
int main(int argc, char** argv) {
  quelt::CommandLine line = quelt::ParseCommandLine(argc, argv);
  if (line.exitstatus) return *line.exitstatus;
  try {
    if (line.options.batch) return quelt::RunBatch(line.options);
    return RunSession(line.options);
  } catch (const quelt::IoFailed& e) {
    std::fprintf(stderr, "quelt: %s\n", e.what());
    return 2;
  }
}
