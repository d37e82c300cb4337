// The calls the web page's worker makes into the core, with C names and
// plain arguments. Each result is written to the page's file system or
// returned as text that stays valid until the next call.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "web/PageDesigns.h"

namespace quelt {

namespace {

// The rules named as --rules names them, "quelt" or "s16-19", at `Fy`; the
// report names them where either differs from the default, as --rules or
// --fy makes it.
PageRun RunOf(const char* rules, double Fy, const char* catalogue) {
  PageRun run;
  RuleSet set = RuleSet::Quelt;
  for (const RuleSetNames& names : kRuleSetNames) {
    if (std::string(rules) == names.option) set = names.set;
  }
  run.rules = RulesOf(set, Fy);
  run.announced = set != RuleSet::Quelt || Fy != Rules{}.Fy;
  run.catalogue = catalogue;
  return run;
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
// returns "", or returns the refused field, a tab and the refusal.
EMSCRIPTEN_KEEPALIVE const char* quelt_member(const char* rules, double Fy,
                                              const char* catalogue) {
  quelt::PageMember m = quelt::DesignPageMember("/work/member.csv",
                                                quelt::RunOf(rules, Fy, catalogue));
  quelt::returned.clear();
  if (!m.refusal.empty()) {
    quelt::returned = m.column + "\t" + m.refusal;
    return quelt::returned.c_str();
  }
  quelt::WriteWhole("/work/member-summary.csv", m.summary);
  quelt::WriteWhole("/work/member.html", m.sheet);
  quelt::WriteWhole("/work/member.txt", m.report);
  return quelt::returned.c_str();
}

// Designs the schedule /work/schedule.csv into /work/summary.csv and
// /work/sheet.html; Module.quelt_progress is told the bytes read. Returns
// the batch's exit status.
EMSCRIPTEN_KEEPALIVE int quelt_schedule(const char* rules, double Fy, const char* catalogue) {
  return quelt::DesignPageSchedule(
      "/work/schedule.csv", "/work/summary.csv", "/work/sheet.html",
      quelt::RunOf(rules, Fy, catalogue),
      [](long done) { quelt_progress(static_cast<double>(done)); });
}

// The catalogue's designations, one a line, or "refused: " and why.
EMSCRIPTEN_KEEPALIVE const char* quelt_designations(const char* catalogue) {
  quelt::returned = quelt::PageDesignations(quelt::RunOf("quelt", quelt::Rules{}.Fy, catalogue));
  return quelt::returned.c_str();
}

}  // extern "C"
