#include "batch/Schedule.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/Console.h"
#include "console/MemoryConsole.h"
#include "console/QuietConsole.h"
#include "dialogue/Dialogue.h"
#include "rules/Rules.h"
#include "text/Numbers.h"
#include "text/Trim.h"

namespace quelt {

const char* const kScheduleColumns[kColumnCount] = {
    "id",   "design", "Cf", "Mf", "Vf",      "L",       "Lu",       "ends",     "w1",  "braced",
    "Mmax", "Ma",     "Mb", "Mc", "member1", "member2", "support1", "support2",
    // A beam given by its loads.
    "span", "wD", "wL", "PD", "PL", "a", "Lb", "live_limit", "total_limit", "selfweight",
    // The section to check and the limits of the search.
    "section", "max_depth", "min_depth", "max_width", "note"};

namespace {

// What each column holds, as a row that lacks it is told.
const char* const kColumnMeanings[kColumnCount] = {"an id",
                                                   "a design",
                                                   "the factored axial compression Cf",
                                                   "the factored moment Mf",
                                                   "the factored shear Vf",
                                                   "the length L",
                                                   "the unsupported length Lu",
                                                   "the end condition ends",
                                                   "the moment factor w1",
                                                   "the answer braced",
                                                   "the maximum moment Mmax",
                                                   "the moment Ma",
                                                   "the moment Mb",
                                                   "the moment Mc",
                                                   "the framing member member1",
                                                   "the framing member member2",
                                                   "the support answer support1",
                                                   "the support answer support2",
                                                   "the span",
                                                   "the dead load wD",
                                                   "the live load wL",
                                                   "the dead point load PD",
                                                   "the live point load PL",
                                                   "the point loads' place a",
                                                   "the unbraced length Lb",
                                                   "the live load's limit live_limit",
                                                   "the total load's limit total_limit",
                                                   "the answer selfweight",
                                                   "the section to check",
                                                   "the most depth max_depth",
                                                   "the least depth min_depth",
                                                   "the most width max_width",
                                                   "a note"};

// The columns of a beam's loads, and those of a beam given by its moments:
// a row gives one or the other.
const char* const kLoadColumns[] = {"span", "wD",          "wL",          "PD",        "PL",
                                    "a",    "Lb",          "live_limit",  "total_limit", "selfweight"};
const char* const kMomentColumns[] = {"Mf", "Vf", "Mmax", "Ma", "Mb", "Mc"};

// The dialogue names each column it asks, several times a row: the names
// are kept as views, so that a comparison looks at the lengths first and
// measures no name again.
int ColumnIndex(std::string_view name) {
  static const std::array<std::string_view, kColumnCount> names = [] {
    std::array<std::string_view, kColumnCount> views;
    for (int c = 0; c < kColumnCount; ++c) views[c] = kScheduleColumns[c];
    return views;
  }();
  for (int c = 0; c < kColumnCount; ++c) {
    if (name == names[c]) return c;
  }
  return -1;
}

// The columns of `names` by index, found once for every row to come.
template <std::size_t N>
std::array<int, N> IndexesOf(const char* const (&names)[N]) {
  std::array<int, N> indexes;
  for (std::size_t k = 0; k < N; ++k) indexes[k] = ColumnIndex(names[k]);
  return indexes;
}

const auto& LoadColumns() {
  static const auto indexes = IndexesOf(kLoadColumns);
  return indexes;
}

const auto& MomentColumns() {
  static const auto indexes = IndexesOf(kMomentColumns);
  return indexes;
}

// The field of column `c`, or "" where the header or the row has none.
const std::string& FieldOf(const ScheduleHeader& header, const std::vector<std::string>& fields,
                           int c) {
  static const std::string none;
  int f = header.field[c];
  return f >= 0 && f < static_cast<int>(fields.size()) ? fields[f] : none;
}

// The blanks around a field; an answer is one token.
constexpr ByteSet kSpaces(" \t");

std::string Trim(const std::string& text) { return std::string(Trimmed(text, kSpaces)); }

std::string Refused(long row, const char* column, const std::string& why) {
  return "row " + std::to_string(row) + ", " + column + ": " + why;
}

// A value past the header's last column would be dropped unseen; a stray
// comma, as in 2,500 for 2500, shifts the rest of the row there.
std::string BeyondHeader(const ScheduleHeader& header, const std::vector<std::string>& fields,
                         long row) {
  // ReadHeader refuses unknown and repeated names, so the number of mapped columns equals the
  // number of header fields. With 5 columns, a sixth field that is not blank is reported as field
  // 6, while blank extra fields pass.
  std::size_t columns = static_cast<std::size_t>(
      std::count_if(header.field.begin(), header.field.end(), [](int f) { return f >= 0; }));
  for (std::size_t f = columns; f < fields.size(); ++f) {
    if (!Trim(fields[f]).empty()) {
      return "row " + std::to_string(row) + ", field " + std::to_string(f + 1) + ": \"" +
             fields[f] + "\" stands beyond the header's " + std::to_string(columns) +
             " columns.";
    }
  }
  return "";
}

// How the schedule's messages name a rule set: as it is chosen.
const char* RulesPhrase(const Rules& rules) {
  return NamesOf(rules.set).phrase;
}

// The set not chosen, at the same Fy: what it reads tells the columns only
// the chosen set reads.
Rules OtherRules(const Rules& rules) {
  return RulesOf(rules.set == RuleSet::S16_19 ? RuleSet::Quelt : RuleSet::S16_19, rules.Fy);
}

// Answers that every guard takes, noting the columns asked.
class ColumnsAsked : public Answers {
 public:
  std::vector<bool> read = std::vector<bool>(kColumnCount, false);
  // 1 passes every guard and is a braced frame; end condition 4 takes the
  // framing members under both rule sets.
  double Number(const char* column, const char*, const Guard&) override {
    Asked(column);
    return 1;
  }
  int WholeNumber(const char* column, const char*) override {
    Asked(column);
    return 1;
  }
  int EndCondition(const char* column) override {
    Asked(column);
    return 4;
  }
  void Designation(const char* column, int& row) override {
    Asked(column);
    row = 0;
  }
  // A simple span, where every column of the loads but none is read.
  bool loads = false;
  LoadSettings Loads() override { return LoadSettings{loads, {}}; }
  double Load(const char* column, const char*) override {
    Asked(column);
    return 0;
  }
  std::optional<double> Place(const char* column, const char*, double) override {
    Asked(column);
    return std::nullopt;
  }
  int Choice(const char* column, const char*, const char* const (&)[2], const char*) override {
    Asked(column);
    return 0;
  }
  int Limit(const char* column, int limit) override {
    Asked(column);
    return limit;
  }
  void Unused(const char*, const char*) override {}

 private:
  void Asked(const char* column) { read[ColumnIndex(column)] = true; }
};

// Every column a design reads under `rules`, its framing members included;
// of a beam given by its loads where `loads`.
std::vector<bool> ColumnsRead(DesignKind kind, const Rules& rules, bool loads) {
  QuietConsole quiet;
  ColumnsAsked asked;
  asked.loads = loads;
  AskDialogue(quiet, asked, kind, rules);
  asked.read[0] = asked.read[1] = true;
  return asked.read;
}

// A column the header lacks: "a beam under --rules s16-19 needs the factored
// shear Vf", the rules named only where the other set reads no such column.
std::string MissingColumn(long row, int column, DesignKind kind, const Rules& rules, bool loads) {
  std::string design = DesignName(kind);
  if (!ColumnsRead(kind, OtherRules(rules), loads)[column])
    design += std::string(" under ") + RulesPhrase(rules);
  return "row " + std::to_string(row) + ": the schedule has no " + kScheduleColumns[column] +
         " column; a " + design + " needs " + kColumnMeanings[column];
}

const char* Token(const std::string& value, const char* refusal) {
  return value.find_first_of(" \t\r\n\v\f") == std::string::npos ? nullptr : refusal;
}

bool GivesLoads(const ScheduleMember& member) {
  for (int c : LoadColumns()) {
    if (!member.values[c].empty()) return true;
  }
  return false;
}

// A beam given both by its loads and by Mf or its moments: the two could
// disagree.
bool GivesBoth(const ScheduleMember& member) {
  if (member.kind != DesignKind::Beam || !GivesLoads(member)) return false;
  for (int c : MomentColumns()) {
    if (!member.values[c].empty()) return true;
  }
  return false;
}

}  // namespace

std::string PassedOverNote(const Rules& rules, const std::vector<int>& columns) {
  std::string names;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    if (k > 0) names += k + 1 == columns.size() ? " and " : ", ";
    names += kScheduleColumns[columns[k]];
  }
  return std::string("note: ") + RulesPhrase(rules) + " read no " + names + "; " +
         (columns.size() == 1 ? "its" : "their") + " values are passed over";
}

bool IsEmptyRow(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(),
                     [](const std::string& f) { return Trim(f).empty(); });
}

std::string Misquoted(const ScheduleHeader& header, int field, long row) {
  std::string column = "field " + std::to_string(field + 1);
  for (int c = 0; c < kColumnCount; ++c) {
    if (header.field[c] == field) column = kScheduleColumns[c];
  }
  return Refused(row, column.c_str(),
                 "the field's quotes are out of place; enclose the whole field in quotes and "
                 "double each quote inside it.");
}

std::string ReadHeader(const std::vector<std::string>& fields, ScheduleHeader& header) {
  header.field.assign(kColumnCount, -1);
  // A spreadsheet set to a locale that writes decimal commas separates its
  // columns by semicolons.
  if (fields.size() == 1 && fields[0].find(';') != std::string::npos) {
    return "the schedule's columns are separated by ';': save it with commas";
  }
  for (std::size_t f = 0; f < fields.size(); ++f) {
    std::string name = Trim(fields[f]);
    int c = ColumnIndex(name);
    if (c < 0) return "unknown column \"" + name + "\"";
    if (header.field[c] >= 0) return "the column \"" + name + "\" is named twice";
    header.field[c] = static_cast<int>(f);
  }
  if (header.field[0] < 0 || header.field[1] < 0) return "the header needs the columns id and design";
  return "";
}

namespace {

// A value that the row's design reads under neither rule set; a beam given
// by its loads says so, since a beam given by Mf may read the column.
std::string Unread(long row, int column, const DesignKindInfo& kind, const ScheduleMember& member) {
  std::string design = std::string("a ") + kind.name + " design";
  if (member.kind == DesignKind::Beam && GivesLoads(member)) design += " given by its loads";
  return Refused(row, kScheduleColumns[column],
                 design + " reads no " + kScheduleColumns[column] + "; leave it empty.");
}

}  // namespace

bool NamesLoads(const ScheduleHeader& header) {
  for (int c : LoadColumns()) {
    if (header.field[c] >= 0) return true;
  }
  return false;
}

std::string Field(const ScheduleHeader& header, const std::vector<std::string>& fields,
                  const char* column) {
  return FieldOf(header, fields, ColumnIndex(column));
}

const std::string& RowAnswers::Value(const char* column) {
  int c = ColumnIndex(column);
  if (!member_.present[c]) {
    throw RowRefused{MissingColumn(member_.row, c, member_.kind, rules_, GivesLoads(member_))};
  }
  read_[c] = true;
  return member_.values[c];
}

const std::string& RowAnswers::OptionalValue(const char* column) {
  int c = ColumnIndex(column);
  read_[c] = true;
  return member_.values[c];
}

LoadSettings RowAnswers::Loads() { return LoadSettings{GivesLoads(member_), loads_.limits}; }

double RowAnswers::Load(const char* column, const char* prompt) {
  const std::string& value = OptionalValue(column);
  double number = 0;
  if (!value.empty()) {
    const char* why = Token(value, "Please enter a number.");
    if (!why) why = NumberRefusal(value, kZeroOrMore, &number);
    if (why) Refuse(column, why);
  }
  con_.Print("%s", prompt);
  return number;
}

std::optional<double> RowAnswers::Place(const char* column, const char* prompt, double most) {
  const std::string& value = OptionalValue(column);
  std::optional<double> place;
  if (!value.empty()) {
    double number = 0;
    const char* why = Token(value, "Please enter a number.");
    if (!why) why = NumberRefusal(value, kZeroOrMore, &number);
    if (!why && number > most) why = kBeyondTheSpan;
    if (why) Refuse(column, why);
    place = number;
  }
  con_.Print("%s", prompt);
  return place;
}

int RowAnswers::Choice(const char* column, const char* prompt, const char* const (&words)[2],
                       const char* refusal) {
  const std::string& value = OptionalValue(column);
  int answer = value.empty() || value == words[0] ? 0 : value == words[1] ? 1 : -1;
  if (answer < 0) Refuse(column, std::string("Please enter ") + words[0] + " or " + words[1] + ".");
  if (answer == 1 && refusal) Refuse(column, refusal);
  con_.Print("%s", prompt);
  return answer;
}

int RowAnswers::Limit(const char* column, int limit) {
  const std::string& value = OptionalValue(column);
  if (value.empty()) return limit;
  int number = 0;
  const char* why = Token(value, "Please enter a whole number.");
  if (!why) why = WholeNumberRefusal(value, &number);
  if (!why && number <= 0) why = "Please enter a whole number greater than 0.";
  if (why) Refuse(column, why);
  return number;
}

void RowAnswers::Unused(const char* column, const char* why) {
  if (!OptionalValue(column).empty()) Refuse(column, why);
}

void RowAnswers::Refuse(const char* column, const std::string& why) const {
  throw RowRefused{Refused(member_.row, column, why)};
}

// An answer is one token: a value with blanks inside it is refused as its
// prompt refuses a line of two.
double RowAnswers::Number(const char* column, const char* prompt, const Guard& guard) {
  const std::string& value = Value(column);
  double number = 0;
  const char* why = Token(value, "Please enter a number.");
  if (!why) why = NumberRefusal(value, guard, &number);
  if (why) Refuse(column, why);
  con_.Print("%s", prompt);
  return number;
}

int RowAnswers::WholeNumber(const char* column, const char* prompt) {
  const std::string& value = Value(column);
  int number = 0;
  const char* why = Token(value, "Please enter a whole number.");
  if (!why) why = WholeNumberRefusal(value, &number);
  if (why) Refuse(column, why);
  con_.Print("%s", prompt);
  return number;
}

int RowAnswers::EndCondition(const char* column) {
  int select = WholeNumber(column, "");
  if (!IsEndCondition(select)) Refuse(column, "Please enter 1, 2, 3 or 4.");
  return select;
}

// "W310x97" as the two numbers of the designation questions, when the
// catalogue holds it.
void RowAnswers::Designation(const char* column, int& row) {
  const std::string& text = Value(column);
  const char* kNoSection = "Please enter a section such as W310x97.";
  std::optional<DesignationText> parts = SplitDesignation(text, true);
  if (Token(text, kNoSection) || !parts) Refuse(column, kNoSection);
  double depth = 0, mass = 0;
  if (NumberRefusal(std::string(parts->depth), kAnyNumber, &depth) ||
      NumberRefusal(std::string(parts->mass), kAnyNumber, &mass)) {
    Refuse(column, kNoSection);
  }
  con_.Print("%s", "?1:");
  con_.Print("%s", "?2:");
  if (!FindSection(con_, sections_, depth, mass, row)) {
    MemoryConsole message("");
    message.Print("W%lfx%lf is not in %s. Please enter another section.", depth, mass,
                  sections_.name.c_str());
    Refuse(column, message.output());
  }
}

namespace {

// A limit of the row in the place of the run's; an empty field keeps the
// run's.
std::string ReadLimit(const ScheduleMember& member, int column, std::optional<double>& limit) {
  const std::string& value = member.values[column];
  if (value.empty()) return "";
  double number = 0;
  const char* why = Token(value, "Please enter a number.");
  if (!why) why = NumberRefusal(value, kGreaterThanZero, &number);
  if (why) return Refused(member.row, kScheduleColumns[column], why);
  limit = number;
  return "";
}

// The row's section and limits over the run's: the column wins.
std::string ReadCandidates(ScheduleMember& member, const SectionTable& sections) {
  Candidates& c = member.candidates;
  const int first = kFirstCandidateColumn;
  const std::string& section = member.values[first];
  if (!section.empty()) {
    std::optional<Designated> name = ParseDesignation(section);
    if (Token(section, "") || !name) {
      return Refused(member.row, "section", "Please enter a section such as W310x97.");
    }
    if (!RowOf(sections, *name)) {
      return Refused(member.row, "section", NotInCatalogue(*name, sections));
    }
    c.section = name;
  }
  std::optional<double>* limits[] = {&c.maxdepth, &c.mindepth, &c.maxwidth};
  for (int k = 0; k < 3; ++k) {
    std::string why = ReadLimit(member, first + 1 + k, *limits[k]);
    if (!why.empty()) return why;
  }
  if (!c.section && c.Limited() && !AnyWithin(sections, c)) {
    return "row " + std::to_string(member.row) + ": " + NoneWithin(sections);
  }
  return "";
}

}  // namespace

std::string ReadMember(const ScheduleHeader& header, const std::vector<std::string>& fields,
                       long row, const SectionTable& sections, const Rules& rules,
                       ScheduleMember& member, const Candidates& candidates) {
  member.id = Field(header, fields, "id");
  member.row = row;
  if (std::string why = BeyondHeader(header, fields, row); !why.empty()) return why;
  if (member.id.empty()) return Refused(row, "id", "every member needs an id.");
  std::string design = Trim(Field(header, fields, "design"));
  const DesignKindInfo* kind = KindNamed(design);
  if (!kind) {
    return Refused(row, "design", "\"" + design + "\" is no design: column, beam or beam-column.");
  }
  member.kind = kind->kind;
  member.values.assign(kColumnCount, "");
  member.present.assign(kColumnCount, false);
  for (int c = 0; c < kColumnCount; ++c) {
    member.present[c] = header.field[c] >= 0;
    member.values[c] = Trimmed(FieldOf(header, fields, c), kSpaces);
  }
  if (GivesBoth(member)) return "row " + std::to_string(row) + ": give Mf or the loads, not both";
  QuietConsole quiet;
  RowAnswers answers(quiet, member, sections, rules);
  try {
    AskDialogue(quiet, answers, member.kind, rules);
  } catch (const RowRefused& refused) {
    return refused.why;
  }
  // A value the design does not read would look checked while it is not;
  // one it reads under the other rules is there for a run under those.
  const std::vector<bool>& read = answers.read();
  std::vector<bool> other;  // found at the first value not read
  member.passedover.clear();
  for (int c = 0; c < kFirstCandidateColumn; ++c) {
    if (c <= 1 || read[c] || member.values[c].empty()) continue;
    if (other.empty()) other = ColumnsRead(member.kind, OtherRules(rules), GivesLoads(member));
    if (!other[c]) return Unread(row, c, *kind, member);
    member.passedover.push_back(c);
  }
  member.candidates = candidates;
  return ReadCandidates(member, sections);
}

}  // namespace quelt
