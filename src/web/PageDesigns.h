#pragma once

#include <functional>
#include <string>

#include "rules/Rules.h"

namespace quelt {

// What the web page asks of the core: the same designs, rule sets, summary
// and sheet as the program's, on files the page has put in its own file
// system. Nothing here knows the browser.

/// The rule set and catalogue the page designs with.
struct PageRun {
  Rules rules;
  bool announced = false;  // the report names the rules, as --rules or --fy makes it
  std::string catalogue;   // a catalogue of one's own; "" for the bundled Sections.txt
};

/// One member of the form, given as a schedule of one row.
struct PageMember {
  std::string column;   // the field refused, as the schedule names it; "" where none is
  std::string refusal;  // why nothing was designed, in the schedule's words; "" for a design
  std::string summary;  // header and row, as a menu session's --summary writes them
  std::string sheet;    // the page --html writes for the design
  std::string report;   // the design's report
};

/// Designs the member of the one-row schedule at `path` as a menu session
/// does its first design, each value through the guard of its question.
PageMember DesignPageMember(const std::string& path, const PageRun& run);

/// Designs the schedule at `path` as --batch does on one thread, writing its
/// summary to `summary` and its sheet to `sheet`; `progress` is told the
/// schedule's bytes read so far as the rows are read. Returns the exit
/// status; the batch's lines for standard error go there.
int DesignPageSchedule(const std::string& path, const std::string& summary,
                       const std::string& sheet, const PageRun& run,
                       const std::function<void(long)>& progress);

/// The designations of the catalogue's rows in table order, one a line, or
/// the catalogue's refusal after "refused: ".
std::string PageDesignations(const PageRun& run);

}  // namespace quelt
