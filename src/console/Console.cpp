#include "console/Console.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "console/Format.h"
#include "text/Numbers.h"

namespace quelt {

namespace {

constexpr std::size_t kLongestInt = 11;  // -2147483648

// A conversion the report does not use would print what printf would not.
[[noreturn]] void UnknownConversion(const char* format) {
  std::fprintf(stderr, "quelt: Print has no conversion for the format \"%s\"\n", format);
  std::abort();
}

// The text of a bounded plan (kPlanBounded), written at `to`, which has
// room for kLongestBoundedText bytes and 64 to spare.
char* WriteBounded(char* to, std::uint64_t plan, const char* format, std::va_list& args) {
  std::size_t size = plan & kLongestPlanned;
  std::size_t from = 0;
  for (plan >>= 16; plan != 0; plan >>= 16) {
    std::size_t at = (plan & kLongestPlanned) - 1;
    to = CopyText(to, format, from, at, size);
    from = at + 2;
    switch (static_cast<Conversion>((plan >> 14) & 3)) {
      case Conversion::kFixed:
        to = FormatFixed(to, va_arg(args, double));
        from = at + 3;
        break;
      case Conversion::kWhole:
        to = std::to_chars(to, to + kLongestInt, va_arg(args, int)).ptr;
        break;
      default:  // "%%": a bounded plan has no "%s"
        *to++ = '%';
    }
  }
  return CopyText(to, format, from, size, size);
}

}  // namespace

// The text of one Print or Line, written straight into the console's room;
// its end is kept here while the call runs and set back in the console when
// the console makes more room and when the call ends. A console without a
// room of its own gets the text through Write, gathered here first.
class Console::Text {
 public:
  explicit Text(Console& con) : con_(con), end_(con.roomend_) {}

  char* Start() const { return con_.room_; }
  /// Where `size` bytes (at most kLongestRoom) go, `to` if they fit there.
  char* Room(char* to, std::size_t size) {
    if (static_cast<std::size_t>(end_ - to) >= size) return to;
    return More(to, size);
  }
  /// Writes all of `text` at `to`, whatever its size; returns its end.
  char* Append(char* to, const char* text, std::size_t size) {
    if (size == 0) return to;  // where there may be no room at all
    if (size > kLongestRoom) return AppendLong(to, text, size);
    to = Room(to, size);
    std::memcpy(to, text, size);
    return to + size;
  }
  /// Writes the bytes from `from` up to `until` of `format`, which holds
  /// `size` bytes; returns their end.
  char* Copy(char* to, const char* format, std::size_t from, std::size_t until, std::size_t size) {
    if (until - from > 64) return Append(to, format + from, until - from);
    return CopyText(Room(to, 64), format, from, until, size);
  }
  /// Writes the next argument of `args` as `kind` says.
  char* Convert(char* to, Conversion kind, std::va_list& args) {
    switch (kind) {
      case Conversion::kFixed:
        return FormatFixed(Room(to, kLongestFixed), va_arg(args, double));
      case Conversion::kWhole:
        to = Room(to, kLongestInt);
        return std::to_chars(to, to + kLongestInt, va_arg(args, int)).ptr;
      case Conversion::kText: {
        const char* s = va_arg(args, const char*);
        return Append(to, s, std::strlen(s));
      }
      case Conversion::kPercent:
        break;
    }
    to = Room(to, 1);
    *to = '%';
    return to + 1;
  }
  /// The text up to `to` is the console's.
  void Done(char* to) {
    if (gathering_) {
      HandOver(to);
    } else {
      con_.room_ = to;
    }
  }

 private:
  // The rarely taken ways are kept out of line, so that the common ones
  // save no registers for them.
  [[gnu::noinline]] char* More(char* to, std::size_t size) {
    if (gathering_) {
      HandOver(to);
    } else {
      con_.room_ = to;
      if (con_.MakeRoom(size)) {
        end_ = con_.roomend_;
        return con_.room_;
      }
      gathering_ = true;
    }
    end_ = gathered_ + sizeof gathered_;
    return gathered_;
  }
  // What came before it goes first, so the console sees the text in order.
  [[gnu::noinline]] char* AppendLong(char* to, const char* text, std::size_t size) {
    Done(to);
    con_.Write(std::string_view(text, size));
    if (gathering_) return gathered_;
    end_ = con_.roomend_;
    return con_.room_;
  }
  [[gnu::noinline]] void HandOver(char* to) {
    auto size = static_cast<std::size_t>(to - gathered_);
    if (size != 0) con_.Write(std::string_view(gathered_, size));
  }

  Console& con_;
  char* end_;
  bool gathering_ = false;
  char gathered_[kLongestRoom];
};

// Most formats print into the room at once, with no more room to ask for:
// those of one or two "%lf" and no other conversion, most of the report, in
// a few moves, the others by their plan.
bool Console::PrintIntoRoom(std::uint64_t plan, const char* format, std::va_list& args) {
  static_assert(kLongestBoundedText + 64 <= kLongestRoom, "a bounded text fits the room");
  if ((plan & kPlanBounded) == 0 || roomend_ - room_ < static_cast<std::ptrdiff_t>(kLongestRoom)) {
    return false;
  }
  switch (FixedConversions(plan)) {
    case 1:
      room_ = WriteFixed(room_, plan, format, va_arg(args, double));
      break;
    case 2: {
      double first = va_arg(args, double);
      room_ = WriteFixed(room_, plan, format, first, va_arg(args, double));
      break;
    }
    default:
      room_ = WriteBounded(room_, plan, format, args);
  }
  return true;
}

// The plan gives the format's length, then each conversion's place plus one
// and its kind, 16 bits each, the first in the lowest: the text between them
// is copied, and no byte of the format is looked at.
[[gnu::noinline]] void Console::Planned(std::uint64_t plan, const char* format,
                                        std::va_list& args) {
  Text text(*this);
  std::size_t size = plan & kLongestPlanned;
  std::size_t from = 0;
  char* to = text.Start();
  for (plan >>= 16; plan != 0; plan >>= 16) {
    std::size_t at = (plan & kLongestPlanned) - 1;
    auto kind = static_cast<Conversion>((plan >> 14) & 3);
    to = text.Convert(text.Copy(to, format, from, at, size), kind, args);
    from = at + (kind == Conversion::kFixed ? 3 : 2);
  }
  text.Done(text.Copy(to, format, from, size, size));
}

// A console that keeps room keeps its report: Print asks Discards() only
// where there is no room for the text at once. The slow ways may throw, and
// end `args` first. A format whose plan was not known where Print was called
// is planned as it is printed: walking it costs what comparing it with a
// plan kept from an earlier call would, and nothing is kept by where it is.
#if defined(__GNUC__) && !defined(__clang__)
void Console::PrintPlanned(std::uint64_t plan, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  if (!PrintIntoRoom(plan, format, args)) PlannedEnding(plan, format, args);
  va_end(args);
}

void Console::PrintScanned(const char* format, ...) {
#else
void Console::Print(const char* format, ...) {
#endif
  if (Discards()) return;
  std::va_list args;
  va_start(args, format);
  try {
    PrintArgs(FormatPlan(format), format, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

#if !defined(__GNUC__) || defined(__clang__)
void Console::Print(FormatText format, ...) {
  if (Discards()) return;
  std::va_list args;
  va_start(args, format);
  try {
    PrintArgs(format.plan, format.text, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}
#endif

void Console::PrintArgs(std::uint64_t plan, const char* format, std::va_list& args) {
  if (plan == kNoPlan) {
    Scan(format, args);
  } else if (!PrintIntoRoom(plan, format, args)) {
    Planned(plan, format, args);
  }
}

void Console::PlannedEnding(std::uint64_t plan, const char* format, std::va_list& args) {
  try {
    Planned(plan, format, args);
  } catch (...) {
    va_end(args);
    throw;
  }
}

// A format with no plan: each conversion is found with strchr, and the text
// before it copied as a planned one is.
void Console::Scan(const char* format, std::va_list& args) {
  Text text(*this);
  char* to = text.Start();
  std::size_t from = 0;
  for (const char* p = std::strchr(format, '%'); p != nullptr;
       p = std::strchr(format + from, '%')) {
    auto at = static_cast<std::size_t>(p - format);
    // The '%' and the byte after it are within the format.
    to = text.Copy(to, format, from, at, at + 2);
    Conversion kind = Conversion::kFixed;
    from = at + 2;
    if (p[1] == 'l' && p[2] == 'f') {
      from = at + 3;
    } else if (p[1] == 'd') {
      kind = Conversion::kWhole;
    } else if (p[1] == 's') {
      kind = Conversion::kText;
    } else if (p[1] == '%') {
      kind = Conversion::kPercent;
    } else {
      UnknownConversion(format);
    }
    to = text.Convert(to, kind, args);
  }
  std::size_t size = from + std::strlen(format + from);
  text.Done(text.Copy(to, format, from, size, size));
}

// As in Print, a console whose report nobody reads is left first, before
// anything else is done.
void Console::LineOf(const char* text) {
  if (roomend_ - room_ <= 64 && Discards()) return;
  LineKept(text, std::strlen(text));
}

void Console::Line(const char* text, std::size_t size) {
  if (roomend_ - room_ <= 64 && Discards()) return;
  LineKept(text, size);
}

[[gnu::noinline]] void Console::LineKept(const char* text, std::size_t size) {
  if (!LineIntoRoom(text, size)) LineInPieces(text, size);
}

void Console::LineInPieces(const char* text, std::size_t size) {
  Text line(*this);
  char* to = line.Room(line.Copy(line.Start(), text, 0, size, size), 1);
  *to++ = '\n';
  line.Done(to);
}

// isspace of the C locale, which the program never leaves, without a call
// for every byte of a long answer.
static bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int Console::ReadKey() {
  int c = ReadByte();
  while (IsSpace(c)) c = ReadByte();
  if (c != EOF) Write(std::string(1, static_cast<char>(c)));
  return c;
}

void Console::Pause() { Line("Press any key to continue . . . "); }

namespace {

struct Token {
  std::string text;  // at most kLongestToken bytes
  bool toolong;      // longer: its text was not kept
  bool lineended;    // the byte after the token closed its line (or the input)
};

// One answer: white space skipped, then a run of non-white-space bytes. The
// byte that ends the token is consumed, so a newline left behind by a line of
// input never reaches a later key read.
Token ReadToken(Console& con) {
  int c = con.ReadByte();
  while (IsSpace(c)) c = con.ReadByte();
  if (c == EOF) throw InputEnded();
  Token token{"", false, false};
  while (c != EOF && !IsSpace(c)) {
    if (token.text.size() < kLongestToken) {
      token.text.push_back(static_cast<char>(c));
    } else {
      token.toolong = true;
    }
    c = con.ReadByte();
  }
  token.lineended = (c == '\n' || c == EOF);
  return token;
}

void DiscardLine(Console& con, const Token& token) {
  if (token.lineended) return;
  int c = con.ReadByte();
  while (c != '\n' && c != EOF) c = con.ReadByte();
}

// "nan", "inf" and a number too large for a double read as numbers to
// strtod, but no answer of a design can be one. strtod stops at a NUL byte,
// so the number must end where the token ends, not where its C string does.
bool ParseNumber(const std::string& text, double& value) {
  std::optional<NumberRead> n = quelt::ParseNumber(text, NumberSyntax::Strtod);
  if (!n || !std::isfinite(n->value)) return false;
  value = n->value;
  return true;
}

bool ParseWholeNumber(const std::string& text, int& value) {
  std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
  }
  errno = 0;
  long number = std::strtol(text.c_str(), nullptr, 10);
  if (errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

// Asks until `parse` accepts a whole token and `guard` its value; a refused
// token costs the rest of its line, the message and the prompt again.
template <typename T>
T Ask(Console& con, const char* prompt, bool (*parse)(const std::string&, T&), const char* refusal,
      const Guard& guard) {
  con.Print("%s", prompt);
  for (;;) {
    Token token = ReadToken(con);
    T value{};
    bool parsed = !token.toolong && parse(token.text, value);
    if (parsed && guard.accepts(value)) return value;
    DiscardLine(con, token);
    con.Line(parsed ? guard.refusal : refusal);
    con.Print("%s", prompt);
  }
}

}  // namespace

const Guard kAnyNumber{[](double) { return true; }, ""};
const Guard kGreaterThanZero{[](double v) { return v > 0; },
                             "Please enter a value greater than 0."};
const Guard kZeroOrMore{[](double v) { return v >= 0; }, "Please enter a value of 0 or more."};
const Guard kMomentFactor{[](double v) { return v >= 0.4 && v <= 1.0; },
                          "Please enter a value from 0.4 to 1.0."};

double ReadNumber(Console& con, const char* prompt, const Guard& guard) {
  return Ask(con, prompt, ParseNumber, "Please enter a number.", guard);
}

int ReadWholeNumber(Console& con, const char* prompt) {
  return Ask(con, prompt, ParseWholeNumber, "Please enter a whole number.", kAnyNumber);
}

const char* NumberRefusal(const std::string& token, const Guard& guard, double* value) {
  double number = 0;
  if (token.empty() || token.size() > kLongestToken || !ParseNumber(token, number)) {
    return "Please enter a number.";
  }
  if (!guard.accepts(number)) return guard.refusal;
  if (value) *value = number;
  return nullptr;
}

const char* WholeNumberRefusal(const std::string& token, int* value) {
  int number = 0;
  if (token.empty() || token.size() > kLongestToken || !ParseWholeNumber(token, number)) {
    return "Please enter a whole number.";
  }
  if (value) *value = number;
  return nullptr;
}

}  // namespace quelt
