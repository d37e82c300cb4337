#include "cli/Options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "Version.h"
#include "catalogue/Candidates.h"
#include "text/Numbers.h"

namespace quelt {

namespace {

constexpr const char* kExitStatuses =
    "Exit status:\n"
    "  0   menu: the session ended at key 4 or at the end of the answers; batch: every row designed\n"
    "  1   menu: the answers ended inside a design; batch: a row could not be designed\n"
    "  2   the answers, the schedule, a report, the summary or the calculation sheet could not be\n"
    "      read or written, or two of them are the same file\n"
    "  3   no catalogue: piped answers and a design without its table; batch: the table is\n"
    "      missing or refused\n"
    "  64  the command line (or the schedule's header) cannot be used\n";

// One line an option: its names, the name of its value, what it does.
class Usage : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    std::string type = option->get_type_name();
    // CLI11 appends each check's description to the type name after a colon; cutting there leaves
    // "N" for --jobs instead of "N" and its range. Without a colon, find returns npos and the
    // whole name stays.
    type = type.substr(0, type.find(':'));
    return type.empty() ? type : " " + type;
  }
};

// A yield strength the formulas can use: a finite number of MPa in range,
// read whole as strtod reads it; a number beyond the normal doubles is none.
std::string CheckFy(const std::string& text) {
  std::optional<NumberRead> n = ParseNumber(text, NumberSyntax::Strtod);
  if (!n || !n->inrange) return "the yield strength must be a number of MPa";
  double Fy = n->value;
  if (!(Fy >= 200 && Fy <= 700)) return "the yield strength must be from 200 to 700 MPa";
  return "";
}

// A beam given by its loads: the menu asks them, and the deflection limits
// of a whole run.
void DescribeLoads(CLI::App& app, LoadSettings& loads) {
  app.add_flag("--loads", loads.asked,
               "Menu: a beam is given by its loads (with deflection), not Mf and moments");
  app.add_option("--live-limit", loads.limits.live,
                 "The live-load deflection limit L/N, N a whole number (default 360)")
      ->type_name("N")
      ->check(CLI::Range(1, 1000000));
  app.add_option("--total-limit", loads.limits.total,
                 "The total-load deflection limit L/N, N a whole number (default 240)")
      ->type_name("N")
      ->check(CLI::Range(1, 1000000));
}

std::string CheckDesignation(const std::string& text) {
  if (!ParseDesignation(text)) return "the section must be a designation such as W310x97";
  return "";
}

// A limit of the search: a finite number of mm greater than 0.
std::string CheckMillimetres(const std::string& text) {
  std::optional<NumberRead> n = ParseNumber(text, NumberSyntax::Strtod);
  if (!n || !n->inrange || !std::isfinite(n->value) || !(n->value > 0)) {
    return "the limit must be a number of mm greater than 0";
  }
  return "";
}

struct Limits {  // the search's options as typed
  std::string section, sections;
  double maxdepth = 0, mindepth = 0, maxwidth = 0;
};

void DescribeLimits(CLI::App& app, Limits& l, CLI::Option* batch) {
  app.add_option("--section", l.section,
                 "Menu: check the section W (W310x60) in every design, in place of a search")
      ->type_name("W")
      ->check(CLI::Validator(CheckDesignation, "W"))
      ->excludes(batch);
  app.add_option("--max-depth", l.maxdepth, "Choose only sections of overall depth d at most MM")
      ->type_name("MM")
      ->check(CLI::Validator(CheckMillimetres, "MM"));
  app.add_option("--min-depth", l.mindepth, "Choose only sections of overall depth d at least MM")
      ->type_name("MM")
      ->check(CLI::Validator(CheckMillimetres, "MM"));
  app.add_option("--max-width", l.maxwidth, "Choose only sections of flange width b at most MM")
      ->type_name("MM")
      ->check(CLI::Validator(CheckMillimetres, "MM"));
  app.add_option("--sections", l.sections,
                 "Choose only the sections FILE lists (one a line, or a CSV of designation)")
      ->type_name("FILE");
}

// The limits given, into `c`; the list read from its file. Returns why the
// list cannot be used, or "".
std::string TakeLimits(const CLI::App& app, const Limits& l, Candidates& c) {
  if (app.count("--section") > 0) c.section = ParseDesignation(l.section);
  if (app.count("--max-depth") > 0) c.maxdepth = l.maxdepth;
  if (app.count("--min-depth") > 0) c.mindepth = l.mindepth;
  if (app.count("--max-width") > 0) c.maxwidth = l.maxwidth;
  if (app.count("--sections") == 0) return "";
  std::string refusal;
  c.listed = ReadSectionList(l.sections, refusal);
  c.listname = l.sections;
  return refusal;
}

void Describe(CLI::App& app, Options& o, std::string& rules, double& Fy, Limits& limits) {
  app.formatter(std::make_shared<Usage>());
  app.get_formatter()->column_width(24);
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.set_version_flag("--version", std::string("quelt ") + kVersion, "Print the version and exit");
  app.add_option("--catalogue", o.catalogue,
                 "Read the sections from FILE (text or CSV), not Sections.txt")
      ->type_name("FILE");
  app.add_option("--summary", o.summary,
                 "Write one CSV row per completed design to FILE (- for standard output)")
      ->type_name("FILE");
  CLI::Option* batch =
      app.add_option("--batch", o.batch, "Design every member of a CSV schedule, without the menu")
          ->type_name("SCHEDULE");
  app.add_option("--reports", o.reports, "Batch: write each member's report to DIR/<id>.txt")
      ->type_name("DIR")
      ->needs(batch);
  app.add_option("--jobs", o.jobs, "Batch: design the members on N threads")
      ->type_name("N")
      ->check(CLI::Range(1, 1024))
      ->needs(batch);
  app.add_option("--rules", rules, "The rules: quelt (the default) or s16-19 (CSA S16-19)")
      ->type_name("SET")
      ->check(CLI::IsMember({kRuleSetNames[0].option, kRuleSetNames[1].option}));
  app.add_option("--fy", Fy, "The yield strength, 200 to 700 MPa (default 350)")
      ->type_name("MPa")
      ->check(CLI::Validator(CheckFy, "MPa"));
  DescribeLimits(app, limits, batch);
  app.add_option("--html", o.html,
                 "Write the calculation sheet of every design to FILE (- for standard output)")
      ->type_name("FILE");
  app.add_option("--sheets", o.sheets,
                 "Batch: write the sheet's schedule to DIR/index.html, each member to DIR/<id>.html")
      ->type_name("DIR")
      ->needs(batch);
  app.add_option("--project", o.title.project, "The sheet's title block: the project")
      ->type_name("TEXT");
  app.add_option("--job", o.title.job, "The sheet's title block: the job number")->type_name("TEXT");
  app.add_option("--designer", o.title.designer, "The sheet's title block: the designer")
      ->type_name("TEXT");
  app.add_option("--checker", o.title.checker, "The sheet's title block: the checker")
      ->type_name("TEXT");
  app.add_option("--date", o.title.date,
                 "The sheet's title block: the date (today: the local date, as 2000-01-31)")
      ->type_name("DATE");
  // For the tests alone, and so left out of the help: a batch that evaluates
  // every row of every sweep, as one with a calculation sheet does.
  app.add_flag("--every-row", o.everyrow)->group("")->needs(batch);
  DescribeLoads(app, o.loads);
  app.footer(kExitStatuses);
}

// Standard output takes one of the report, the summary and the page: the
// menu's report is always there, and a batch's summary when no file is
// named for it.
std::string StandardOutputTakenTwice(const Options& o) {
  bool summary = o.summary && *o.summary == "-";
  bool page = o.html && *o.html == "-";
  if (!o.batch && (summary || page)) {
    return std::string(summary ? "--summary" : "--html") +
           " -: the menu's report is on standard output";
  }
  if (page && (summary || !o.summary)) {
    return "--html -: the summary is on standard output; name a file for --summary";
  }
  return "";
}

// The local date in ISO form, for --date today; read once, as the command
// line is.
std::string Today() {
  std::time_t now = std::time(nullptr);
  char text[32] = "";
  if (const std::tm* local = std::localtime(&now)) {
    std::strftime(text, sizeof text, "%Y-%m-%d", local);
  }
  return text;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  CLI::App app("Limit-states design of steel W-shape members in braced frames.", "quelt");
  std::string rules = kRuleSetNames[0].option;
  double Fy = 350;
  Limits limits;
  Describe(app, line.options, rules, Fy, limits);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForVersion&) {
    std::printf("quelt %s\n", kVersion);
    line.exitstatus = 0;
    return line;
  } catch (const CLI::Success&) {
    std::fputs(app.help().c_str(), stdout);
    line.exitstatus = 0;
    return line;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "quelt: %s\nTry 'quelt --help'.\n", e.what());
    line.exitstatus = kUsageError;
    return line;
  }
  std::string taken = StandardOutputTakenTwice(line.options);
  if (taken.empty()) taken = TakeLimits(app, limits, line.options.candidates);
  if (!taken.empty()) {
    std::fprintf(stderr, "quelt: %s\nTry 'quelt --help'.\n", taken.c_str());
    line.exitstatus = kUsageError;
    return line;
  }
  if (line.options.title.date == "today") line.options.title.date = Today();
  RuleSet set = rules == kRuleSetNames[1].option ? kRuleSetNames[1].set : kRuleSetNames[0].set;
  line.options.rules = RulesOf(set, Fy);
  line.options.announced = app.count("--rules") > 0 || app.count("--fy") > 0;
  return line;
}

}  // namespace quelt
