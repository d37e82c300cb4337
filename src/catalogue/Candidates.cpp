/*
 * Turns the user's limits and lists into designations that can be compared with the rows of a
 * section table. ReadSectionList gets each designation through ParseDesignation, CandidatesRefusal
 * looks the results up with RowOf, and LeftOutBy judges one row at a time for AnyWithin.
 * Designations match on exact equality of two doubles, so 22.5 and 22.50 are the same mass but
 * 22.4 is another. Failures come back as empty optionals or as text, and nothing is printed here.
 */
#include "catalogue/Candidates.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/Numbers.h"
#include "text/Trim.h"

namespace quelt {

namespace {

// The line number plays no part in the match, and an empty list admits no row.
bool Listed(const Section& s, const std::vector<Designated>& listed) {
  for (const Designated& n : listed) {
    if (n.nominaldepth == s.nominaldepth && n.mass == s.mass) return true;
  }
  return false;
}

std::optional<double> Positive(std::string_view text) {
  std::optional<NumberRead> n = ParseNumber(text, NumberSyntax::Strtod);
  // Written as a negated comparison so that a NaN, which is not greater than 0, is turned away
  // along with 0 and negative numbers.
  if (!n || !n->inrange || !(n->value > 0)) return std::nullopt;
  return n->value;
}

constexpr ByteSet kBlanks(" \t\r");

// The first field of a CSV line, without the blanks and quotes around it.
std::string_view FirstField(std::string_view line) {
  line = Trimmed(line, kBlanks);
  if (!line.empty() && line[0] == '"') {
    std::size_t close = line.find('"', 1);
    // For "W310x97",310 the closing quote is at 8, so the 7 bytes from position 1 are taken.
    // Without a closing quote the rest of the line is the field.
    return line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  }
  return Trimmed(line.substr(0, line.find(',')), kBlanks);
}

// The views point into the caller's text, which must outlive them unchanged. Empty lines are kept,
// so an index plus 1 is the line number in the file.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

// The limits are inclusive: with a maxdepth of 310, a row with d of 310 passes. The single named
// section is not consulted.
LeftOut LeftOutBy(const Section& s, const Candidates& c) {
  if (c.maxdepth && s.d > *c.maxdepth) return LeftOut::Deep;
  if (c.mindepth && s.d < *c.mindepth) return LeftOut::Shallow;
  if (c.maxwidth && s.b > *c.maxwidth) return LeftOut::Wide;
  if (c.listed && !Listed(s, *c.listed)) return LeftOut::Unlisted;
  return LeftOut::Within;
}

// W310x0 splits into its two parts but is refused by Positive. The line stays 0 until
// ReadSectionList sets it.
std::optional<Designated> ParseDesignation(std::string_view text) {
  std::optional<DesignationText> parts = SplitDesignation(text, true);
  if (!parts) return std::nullopt;
  std::optional<double> depth = Positive(parts->depth), mass = Positive(parts->mass);
  if (!depth || !mass) return std::nullopt;
  return Designated{*depth, *mass, 0};
}

std::optional<int> RowOf(const SectionTable& sections, const Designated& name) {
  for (std::size_t r = 0; r < sections.size(); ++r) {
    if (sections[r].nominaldepth == name.nominaldepth && sections[r].mass == name.mass) {
      return static_cast<int>(r);
    }
  }
  return std::nullopt;
}

std::string NotInCatalogue(const Designated& name, const SectionTable& sections) {
  return "W" + ShortestNumber(name.nominaldepth) + "x" + ShortestNumber(name.mass) +
         " is not in " + sections.name;
}

bool AnyWithin(const SectionTable& sections, const Candidates& candidates) {
  for (const Section& s : sections) {
    if (LeftOutBy(s, candidates) == LeftOut::Within) return true;
  }
  return false;
}

std::string NoneWithin(const SectionTable& sections) {
  return "no section of " + sections.name + " is within the limits";
}

std::optional<std::vector<Designated>> ReadSectionList(const std::string& path, std::string& refusal) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    refusal = path + " cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char block[4096];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, got);
  // A return of 0 from fread means either the end or an error, so the stream is asked which before
  // it is closed.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    refusal = path + " cannot be read";
    return std::nullopt;
  }
  // A byte-order mark, as some Windows editors write it, is passed over.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  std::vector<std::string_view> lines = Lines(text);
  std::vector<Designated> listed;
  bool csv = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = Trimmed(lines[i], kBlanks);
    if (line.empty()) continue;
    // A header whose first column is designation makes the file CSV, also
    // with that one column.
    if (listed.empty() && !csv && FirstField(line) == "designation") {
      csv = true;
      continue;
    }
    std::string_view field = csv ? FirstField(line) : line;
    std::optional<Designated> name = ParseDesignation(field);
    if (!name) {
      refusal = path + " line " + std::to_string(i + 1) + ": " + std::string(field) +
                " is no designation such as W310x97";
      return std::nullopt;
    }
    name->line = static_cast<long>(i + 1);
    listed.push_back(*name);
  }
  if (listed.empty()) {
    refusal = path + " names no section";
    return std::nullopt;
  }
  return listed;
}

std::string CandidatesRefusal(const Candidates& c, const SectionTable& sections) {
  // RowOf returns an optional, so a match in row 0 still counts as found.
  if (c.section && !RowOf(sections, *c.section)) {
    return "--section: " + NotInCatalogue(*c.section, sections);
  }
  if (c.listed) {
    for (const Designated& n : *c.listed) {
      if (!RowOf(sections, n)) {
        return c.listname.value_or("--sections") + " line " + std::to_string(n.line) + ": " +
               NotInCatalogue(n, sections);
      }
    }
  }
  return "";
}

}  // namespace quelt
