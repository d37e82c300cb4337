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
#include <string>

#include "console/Format.h"

namespace quelt {

namespace {

constexpr std::size_t kLongestInt = 11;  // -2147483648

// A conversion the report does not use would print what printf would not.
[[noreturn]] void UnknownConversion(const char* format) {
  std::fprintf(stderr, "quelt: Print has no conversion for the format \"%s\"\n", format);
  std::abort();
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// The '%' bytes of `word`, each flagged by its high bit; the lowest flag is
// exact, those above it may not be.
std::uint64_t Percents(std::uint64_t word) {
  std::uint64_t x = word ^ ('%' * kEveryByte);
  return (x - kEveryByte) & ~x & (0x80 * kEveryByte);
}

// The next at most eight bytes of the format from `p`, zeros past `end`: a
// short rest is taken from the last eight bytes of a format that long.
std::uint64_t NextEight(const char* format, const char* p, const char* end) {
  auto left = static_cast<std::size_t>(end - p);
  if (left >= 8) return LoadEight(p);
  if (static_cast<std::size_t>(end - format) >= 8) return LoadEight(end - 8) >> (8 * (8 - left));
  std::uint64_t bytes = 0;
  for (std::size_t i = 0; i < left; ++i) {
    bytes |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  }
  return bytes;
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

// printf's digits without printf, which is slower at them. The format is
// walked once, eight bytes at a time, its text and the conversions written
// straight into the room.
void Console::Print(const char* format, ...) {
  if (Discards()) return;
  Text text(*this);
  va_list args;
  va_start(args, format);
  try {
    char* to = text.Start();
    const char* p = format;
    const char* end = format + std::strlen(format);
    while (p != end) {
      if (*p != '%') {
        to = text.Room(to, 8);
        std::uint64_t bytes = NextEight(format, p, end);
        StoreEight(to, bytes);
        std::uint64_t percents = Percents(bytes);
        std::size_t taken =
            percents != 0 ? LowestByte(percents) : std::min<std::size_t>(8, end - p);
        to += taken;
        p += taken;
        continue;
      }
      const char* conversion = p + 1;
      if (conversion[0] == 'l' && conversion[1] == 'f') {
        to = FormatFixed(text.Room(to, kLongestFixed), va_arg(args, double));
        p = conversion + 2;
        continue;
      }
      switch (*conversion) {
        case 'd':
          to = text.Room(to, kLongestInt);
          to = std::to_chars(to, to + kLongestInt, va_arg(args, int)).ptr;
          break;
        case 's': {
          const char* s = va_arg(args, const char*);
          to = text.Append(to, s, std::strlen(s));
          break;
        }
        case '%':
          to = text.Room(to, 1);
          *to++ = '%';
          break;
        default: UnknownConversion(format);
      }
      p = conversion + 1;
    }
    text.Done(to);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

void Console::Line(const char* text) {
  if (Discards()) return;
  Text line(*this);
  std::size_t size = std::strlen(text);
  char* to = line.Start();
  if (size < kLongestRoom) {
    to = line.Room(to, size + 1);
    std::memcpy(to, text, size);
    to += size;
  } else {
    to = line.Room(line.Append(to, text, size), 1);
  }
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
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end != text.c_str() && end == text.c_str() + text.size() && std::isfinite(value);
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

const char* NumberRefusal(const std::string& token, const Guard& guard) {
  double value = 0;
  if (token.empty() || token.size() > kLongestToken || !ParseNumber(token, value)) {
    return "Please enter a number.";
  }
  return guard.accepts(value) ? nullptr : guard.refusal;
}

const char* WholeNumberRefusal(const std::string& token) {
  int value = 0;
  if (token.empty() || token.size() > kLongestToken || !ParseWholeNumber(token, value)) {
    return "Please enter a whole number.";
  }
  return nullptr;
}

}  // namespace quelt
