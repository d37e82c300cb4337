#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Sections.h"

namespace quelt {

struct Designated {  // a designation as its two numbers: W310x60 is 310 and 60
  double nominaldepth = 0, mass = 0;
  long line = 0;  // where a list of sections names it, counted from 1; 0 elsewhere
};

/// The rows a design may choose: a section named to be checked alone, or
/// the limits of the search. With none of them set every row is a candidate.
struct Candidates {
  std::optional<Designated> section;  // checked, not searched
  std::optional<double> maxdepth, mindepth;  // mm, the overall depth d
  std::optional<double> maxwidth;            // mm, the flange width b
  std::optional<std::vector<Designated>> listed;  // the designations that may be chosen
  std::optional<std::string> listname;       // the file that listed them

  /// True when a limit bounds the search.
  bool Limited() const { return maxdepth || mindepth || maxwidth || listed; }
};

/// Why a row is no candidate, in the order the limits are tried.
enum class LeftOut { Within, Deep, Shallow, Wide, Unlisted };

/// The first limit that `s` lies outside, or Within.
LeftOut LeftOutBy(const Section& s, const Candidates& candidates);

/// `text` as a designation, W310x60 (also w310x60 and W310X60), or nothing.
std::optional<Designated> ParseDesignation(std::string_view text);

/// The first row of `sections` with the designation `name`, or nothing.
std::optional<int> RowOf(const SectionTable& sections, const Designated& name);

/// "W310x61 is not in Sections.txt": the designation as it reads short, and
/// the catalogue's name.
std::string NotInCatalogue(const Designated& name, const SectionTable& sections);

/// True when a row of `sections` lies within the limits of `candidates`
/// (every row, without limits).
bool AnyWithin(const SectionTable& sections, const Candidates& candidates);

/// "no section of Sections.txt is within the limits".
std::string NoneWithin(const SectionTable& sections);

/// The designations of a list of sections: a text file of designations, one
/// a line, or a CSV file whose header's first column is `designation`, each
/// designation first in its row. Blank lines are passed over. Returns the
/// list, or in `refusal` why it cannot be used, naming the file and the line
/// ("list.txt line 3: W310 is no designation such as W310x97").
std::optional<std::vector<Designated>> ReadSectionList(const std::string& path, std::string& refusal);

/// Why the run's candidates do not fit `sections`: the named section or a
/// listed one that the catalogue lacks ("--section: W310x61 is not in
/// Sections.txt", "list.txt line 3: W310x61 is not in Sections.txt"); "".
std::string CandidatesRefusal(const Candidates& candidates, const SectionTable& sections);

}  // namespace quelt
