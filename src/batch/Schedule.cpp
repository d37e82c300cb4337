#include "batch/Schedule.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "console/Console.h"
#include "console/MemoryConsole.h"
#include "rules/Rules.h"
#include "text/Numbers.h"
#include "text/Trim.h"

namespace quelt {

const char* const kScheduleColumns[kColumnCount] = {
    "id",   "design", "Cf", "Mf", "Vf",      "L",       "Lu",       "ends",     "w1",  "braced",
    "Mmax", "Ma",     "Mb", "Mc", "member1", "member2", "support1", "support2", "note"};

namespace {

enum class Kind { Number, WholeNumber, EndCondition, Designation };

struct Question {  // one answer of a design's dialogue and the column that gives it
  const char* column;
  Kind kind;
  const Guard* guard;
};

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
                                                   "a note"};

struct Dialogue {  // a design's answers in the order it asks them
  std::vector<Question> questions;
  std::vector<Question> refinement;  // asked again at every refinement
};

// The beam's questions follow its rules: Vf where its shear is checked, and
// the end condition, Lu and the framing members only where they refine K.
Dialogue BeamDialogue(const Rules& rules) {
  Dialogue d;
  d.questions.push_back({"Mf", Kind::Number, &kZeroOrMore});
  if (rules.shearcheck) d.questions.push_back({"Vf", Kind::Number, &kZeroOrMore});
  d.questions.push_back({"L", Kind::Number, &kGreaterThanZero});
  if (rules.beamframing) {
    d.questions.push_back({"Lu", Kind::Number, &kGreaterThanZero});
    d.questions.push_back({"ends", Kind::EndCondition, nullptr});
  }
  d.questions.push_back({"Mmax", Kind::Number, &kGreaterThanZero});
  d.questions.push_back({"Ma", Kind::Number, &kAnyNumber});
  d.questions.push_back({"Mb", Kind::Number, &kAnyNumber});
  d.questions.push_back({"Mc", Kind::Number, &kAnyNumber});
  if (rules.beamframing) {
    d.refinement = {{"member1", Kind::Designation, nullptr},
                    {"support1", Kind::WholeNumber, nullptr},
                    {"support2", Kind::WholeNumber, nullptr}};
  }
  return d;
}

Dialogue DialogueOf(DesignKind kind, const Rules& rules) {
  if (kind == DesignKind::Beam) return BeamDialogue(rules);
  static const Dialogue column{
      {{"Cf", Kind::Number, &kZeroOrMore},
       {"L", Kind::Number, &kGreaterThanZero},
       {"Lu", Kind::Number, &kGreaterThanZero},
       {"ends", Kind::EndCondition, nullptr}},
      {{"member1", Kind::Designation, nullptr},
       {"support1", Kind::WholeNumber, nullptr},
       {"member2", Kind::Designation, nullptr}}};
  static const Dialogue beamcolumn{
      {{"Cf", Kind::Number, &kZeroOrMore},
       {"Mf", Kind::Number, &kZeroOrMore},
       {"L", Kind::Number, &kGreaterThanZero},
       {"Lu", Kind::Number, &kGreaterThanZero},
       {"ends", Kind::EndCondition, nullptr},
       {"w1", Kind::Number, &kMomentFactor},
       {"Mmax", Kind::Number, &kGreaterThanZero},
       {"Ma", Kind::Number, &kAnyNumber},
       {"Mb", Kind::Number, &kAnyNumber},
       {"Mc", Kind::Number, &kAnyNumber},
       {"braced", Kind::WholeNumber, nullptr}},
      {{"member1", Kind::Designation, nullptr},
       {"support1", Kind::WholeNumber, nullptr},
       {"support2", Kind::WholeNumber, nullptr},
       {"member2", Kind::Designation, nullptr}}};
  return kind == DesignKind::Column ? column : beamcolumn;
}

int ColumnIndex(const std::string& name) {
  for (int c = 0; c < kColumnCount; ++c) {
    if (name == kScheduleColumns[c]) return c;
  }
  return -1;
}

std::optional<DesignKind> DesignOf(const std::string& name) {
  for (DesignKind kind : {DesignKind::Column, DesignKind::Beam, DesignKind::BeamColumn}) {
    if (name == DesignName(kind)) return kind;
  }
  return std::nullopt;
}

// The blanks around a field; an answer is one token.
constexpr ByteSet kSpaces(" \t");

std::string Trim(const std::string& text) { return std::string(Trimmed(text, kSpaces)); }

bool OneToken(const std::string& text) {
  return text.find_first_of(" \t\r\n\v\f") == std::string::npos;
}

// "W310x97" as the two answers of the designation questions, when the
// catalogue holds it.
const char* DesignationAnswers(const std::string& text, const SectionTable& sections,
                               std::string& answers, std::string& refusal) {
  std::optional<DesignationText> parts = SplitDesignation(text, true);
  if (!parts) return "Please enter a section such as W310x97.";
  std::string depth(parts->depth), mass(parts->mass);
  if (NumberRefusal(depth, kAnyNumber) || NumberRefusal(mass, kAnyNumber)) {
    return "Please enter a section such as W310x97.";
  }
  MemoryConsole quiet("");
  int row = 0;
  // As the interactive answer reads it, which takes a number below the
  // normal doubles, such as 1e-310.
  double first = ParseNumber(depth, NumberSyntax::Strtod)->value;
  double second = ParseNumber(mass, NumberSyntax::Strtod)->value;
  if (!FindSection(quiet, sections, first, second, row)) {
    MemoryConsole message("");
    message.Print("W%lfx%lf is not in %s. Please enter another section.", first, second,
                  sections.name.c_str());
    refusal = message.output();
    return refusal.c_str();
  }
  answers += depth + "\n" + mass + "\n";
  return nullptr;
}

// The answer of one question from its field, or its refusal.
const char* Answer(const Question& q, const std::string& value, const SectionTable& sections,
                   std::string& answers, std::string& refusal) {
  if (!OneToken(value)) {
    return q.kind == Kind::Designation ? "Please enter a section such as W310x97."
           : q.kind == Kind::Number    ? "Please enter a number."
                                       : "Please enter a whole number.";
  }
  const char* refused = nullptr;
  switch (q.kind) {
    case Kind::Number: refused = NumberRefusal(value, *q.guard); break;
    case Kind::WholeNumber: refused = WholeNumberRefusal(value); break;
    case Kind::EndCondition:
      refused = WholeNumberRefusal(value);
      if (!refused) {
        int select = std::stoi(value);
        if (select < 1 || select > 4) refused = "Please enter 1, 2, 3 or 4.";
      }
      break;
    case Kind::Designation: return DesignationAnswers(value, sections, answers, refusal);
  }
  if (!refused) answers += value + "\n";
  return refused;
}

std::string Refused(long row, const char* column, const std::string& why) {
  return "row " + std::to_string(row) + ", " + column + ": " + why;
}

// A value past the header's last column would be dropped unseen; a stray
// comma, as in 2,500 for 2500, shifts the rest of the row there.
std::string BeyondHeader(const ScheduleHeader& header, const std::vector<std::string>& fields,
                         long row) {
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

Rules OtherRules(const Rules& rules) {
  return rules.set == RuleSet::S16_19 ? QueltRules(rules.Fy) : S16Rules(rules.Fy);
}

// The columns a design reads under `rules`, by column; without `framing`
// none of its refinement.
std::vector<bool> ColumnsRead(DesignKind kind, const Rules& rules, bool framing = true) {
  std::vector<bool> read(kColumnCount, false);
  read[0] = read[1] = true;
  Dialogue dialogue = DialogueOf(kind, rules);
  if (!framing) dialogue.refinement.clear();
  for (const auto* questions : {&dialogue.questions, &dialogue.refinement}) {
    for (const Question& q : *questions) read[ColumnIndex(q.column)] = true;
  }
  return read;
}

// A column the header lacks: "a beam under --rules s16-19 needs the factored
// shear Vf", the rules named only where the other set reads no such column.
std::string MissingColumn(long row, int column, DesignKind kind, const Rules& rules) {
  std::string design = DesignName(kind);
  if (!ColumnsRead(kind, OtherRules(rules))[column])
    design += std::string(" under ") + RulesPhrase(rules);
  return "row " + std::to_string(row) + ": the schedule has no " + kScheduleColumns[column] +
         " column; a " + design + " needs " + kColumnMeanings[column];
}

// Whether the row's design asks its framing members, from its end condition
// and its answer braced (both read and checked before).
bool AsksFraming(DesignKind kind, const Rules& rules, const ScheduleHeader& header,
                 const std::vector<std::string>& fields) {
  if (kind == DesignKind::Beam) return true;
  int select = std::stoi(Trim(Field(header, fields, "ends")));
  bool braced = kind == DesignKind::Column || Trim(Field(header, fields, "braced")) == "1";
  return AsksFraming(rules.Ksearch, select, braced);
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

std::string Field(const ScheduleHeader& header, const std::vector<std::string>& fields,
                  const char* column) {
  int f = header.field[ColumnIndex(column)];
  return f >= 0 && f < static_cast<int>(fields.size()) ? fields[f] : std::string();
}

std::string ReadMember(const ScheduleHeader& header, const std::vector<std::string>& fields,
                       long row, const SectionTable& sections, const Rules& rules,
                       ScheduleMember& member) {
  member.id = Field(header, fields, "id");
  if (std::string why = BeyondHeader(header, fields, row); !why.empty()) return why;
  if (member.id.empty()) return Refused(row, "id", "every member needs an id.");
  std::string design = Trim(Field(header, fields, "design"));
  std::optional<DesignKind> kind = DesignOf(design);
  if (!kind) {
    return Refused(row, "design", "\"" + design + "\" is no design: column, beam or beam-column.");
  }
  member.kind = *kind;
  const Dialogue dialogue = DialogueOf(*kind, rules);
  std::string refusal;
  auto ask = [&](const std::vector<Question>& questions, std::string& answers) -> std::string {
    for (const Question& q : questions) {
      int c = ColumnIndex(q.column);
      if (header.field[c] < 0) return MissingColumn(row, c, *kind, rules);
      if (const char* why = Answer(q, Trim(Field(header, fields, q.column)), sections, answers,
                                   refusal)) {
        return Refused(row, q.column, why);
      }
    }
    return "";
  };
  std::string why = ask(dialogue.questions, member.answers);
  if (!why.empty()) return why;
  const bool framing = AsksFraming(*kind, rules, header, fields);
  if (framing) why = ask(dialogue.refinement, member.refinement);
  if (!why.empty()) return why;
  // A value the design does not read would look checked while it is not;
  // one it reads under the other rules is there for a run under those.
  const std::vector<bool> read = ColumnsRead(*kind, rules, framing);
  const std::vector<bool> other = ColumnsRead(*kind, OtherRules(rules));
  member.passedover.clear();
  for (int c = 0; c < kColumnCount; ++c) {
    if (read[c] || c == kNoteColumn || Trim(Field(header, fields, kScheduleColumns[c])).empty()) {
      continue;
    }
    if (!other[c]) {
      return Refused(row, kScheduleColumns[c],
                     std::string("a ") + DesignName(*kind) + " design reads no " +
                         kScheduleColumns[c] + "; leave it empty.");
    }
    member.passedover.push_back(c);
  }
  return "";
}

}  // namespace quelt
