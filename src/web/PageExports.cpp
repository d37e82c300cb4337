// The calls the web page's worker makes into the core, with C names and
// plain arguments. Each result is written to the page's file system or
// returned as text that stays valid until the next call.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "text/Numbers.h"
#include "web/PageDesigns.h"

namespace quelt {

namespace {

// The options of the command line the page's choices make: `--rules
// rules --fy Fy`, each given only where it differs from the default, as a
// user would type it, and `--catalogue catalogue` where one of one's own is
// chosen. False after the command line's refusal on standard error.
bool OptionsOf(const char* rules, const char* Fy, const char* catalogue, Options& options) {
  std::vector<std::string> args = {"quelt"};
  if (std::string(rules) != kRuleSetNames[0].option) args.insert(args.end(), {"--rules", rules});
  if (std::string(Fy) != ShortestNumber(Rules{}.Fy)) args.insert(args.end(), {"--fy", Fy});
  if (*catalogue != '\0') args.insert(args.end(), {"--catalogue", catalogue});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (line.exitstatus) return false;
  options = line.options;
  return true;
}

void WriteWhole(const char* path, const std::string& text) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
}

std::string returned;  // the text of the last call

}  // namespace

}  // namespace quelt

// Tells the worker the schedule's bytes read so far.
EM_JS(void, quelt_progress, (double done), {
  if (Module.quelt_progress) Module.quelt_progress(done);
});

extern "C" {

// Designs the form's one-row schedule /work/member.csv. Writes
// /work/member-summary.csv, /work/member.html and /work/member.txt and
// returns "", or returns the refused field, a tab and the refusal; "Fy" alone
// after the command line's refusal of the rules or Fy on standard error.
EMSCRIPTEN_KEEPALIVE const char* quelt_member(const char* rules, const char* Fy,
                                              const char* catalogue) {
  quelt::returned.clear();
  quelt::Options options;
  if (!quelt::OptionsOf(rules, Fy, catalogue, options)) {
    quelt::returned = "Fy\t";
    return quelt::returned.c_str();
  }
  quelt::PageMember m =
      quelt::DesignPageMember("/work/member.csv", "/work/member.html", options);
  if (!m.refusal.empty()) {
    quelt::returned = m.column + "\t" + m.refusal;
    return quelt::returned.c_str();
  }
  quelt::WriteWhole("/work/member-summary.csv", m.summary);
  quelt::WriteWhole("/work/member.txt", m.report);
  return quelt::returned.c_str();
}

// Designs the schedule /work/schedule.csv into /work/summary.csv and
// /work/sheet.html; Module.quelt_progress is told the bytes read. Returns
// the batch's exit status, or the command line's.
EMSCRIPTEN_KEEPALIVE int quelt_schedule(const char* rules, const char* Fy, const char* catalogue) {
  quelt::Options options;
  if (!quelt::OptionsOf(rules, Fy, catalogue, options)) return quelt::kUsageError;
  return quelt::DesignPageSchedule(
      "/work/schedule.csv", "/work/summary.csv", "/work/sheet.html", options,
      [](long done) { quelt_progress(static_cast<double>(done)); });
}

// The catalogue's designations, one a line, or "refused: " and why.
EMSCRIPTEN_KEEPALIVE const char* quelt_designations(const char* catalogue) {
  quelt::Options options;
  if (*catalogue != '\0') options.catalogue = catalogue;
  quelt::returned = quelt::PageDesignations(options);
  return quelt::returned.c_str();
}

}  // extern "C"
