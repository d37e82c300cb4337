// The calls the web page's worker makes into the core, with C names and
// plain arguments. Each result is written to the page's file system or
// returned as text that stays valid until the next call.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "web/PageDesigns.h"

namespace quelt {

namespace {

// The options of the command line the page's choices make, one argument a
// line (--rules, --fy, the title block's, --catalogue), read by the command
// line's own parser. False after its refusal on standard error.
bool OptionsOf(const char* lines, Options& options) {
  std::vector<std::string> args = {"quelt"};
  std::string text = lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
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

// Designs the form's one-row schedule /work/member.csv under the options
// `args`, one a line. Writes /work/member-summary.csv, /work/member.html and
// /work/member.txt and returns "", or returns the refused field, a tab and
// the refusal; "options" alone after the command line's refusal on standard
// error.
EMSCRIPTEN_KEEPALIVE const char* quelt_member(const char* args) {
  quelt::returned.clear();
  quelt::Options options;
  if (!quelt::OptionsOf(args, options)) {
    quelt::returned = "options\t";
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

// Designs the schedule /work/schedule.csv under the options `args`, one a
// line (--batch /work/schedule.csv among them, so that the options that
// need it are taken), into /work/summary.csv and /work/sheet.html; with
// --sheets also into its folder. Module.quelt_progress
// is told the bytes read. Returns the batch's exit status, or the command
// line's.
EMSCRIPTEN_KEEPALIVE int quelt_schedule(const char* args) {
  quelt::Options options;
  if (!quelt::OptionsOf(args, options)) return quelt::kUsageError;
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
