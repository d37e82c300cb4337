#pragma once

#include <functional>
#include <string>

#include "cli/Options.h"

namespace quelt {

// What the web page asks of the core: the same designs, rule sets, summary
// and sheet as the program's, on files the page has put in its own file
// system, under the options of the command line the page's choices make
// (--rules, --fy, --catalogue). Nothing here knows the browser.

/// One member of the form, given as a schedule of one row.
struct PageMember {
  std::string column;   // the field refused, as the schedule names it; "" where none is
  std::string refusal;  // why nothing was designed, in the schedule's words; "" for a design
  std::string summary;  // header and row, as a menu session's --summary writes them
                        // (with --loads, its columns of a beam given by its loads)
  std::string report;   // the design's report
};

/// Designs the member of the one-row schedule at `path` as a menu session
/// does its first design, each value through the guard of its question, and
/// writes the page --html writes for it to `sheet`.
PageMember DesignPageMember(const std::string& path, const std::string& sheet,
                            const Options& options);

/// Designs the schedule at `path` as --batch does on one thread, writing its
/// summary to `summary` and its sheet to `sheet`; `progress` is told the
/// schedule's bytes read so far as the rows are read. Returns the exit
/// status; the batch's lines for standard error go there.
int DesignPageSchedule(const std::string& path, const std::string& summary,
                       const std::string& sheet, const Options& options,
                       const std::function<void(long)>& progress);

/// The designations of the catalogue's rows in table order, one a line, or
/// the catalogue's refusal after "refused: ".
std::string PageDesignations(const Options& options);

}  // namespace quelt
