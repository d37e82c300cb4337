#include "console/Console.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/Format.h"

namespace quelt {

namespace {

constexpr std::size_t kLongestInt = 11;  // -2147483648

// One formatted text, gathered on the stack; a text longer than that goes
// on to the heap.
class Text {
 public:
  void Append(std::string_view part) {
    if (part.size() > sizeof block_ - size_) Spill();
    if (part.size() > sizeof block_) {
      long_.append(part);
      return;
    }
    std::memcpy(block_ + size_, part.data(), part.size());
    size_ += part.size();
  }
  void AppendFixed(double value) {
    if (sizeof block_ - size_ < kLongestFixed) Spill();
    size_ = FormatFixed(block_ + size_, value) - block_;
  }
  void AppendInt(int value) {
    if (sizeof block_ - size_ < kLongestInt) Spill();
    size_ = std::to_chars(block_ + size_, block_ + sizeof block_, value).ptr - block_;
  }
  // Copies the format's text up to the next conversion or its end.
  const char* CopyText(const char* p) {
    for (;;) {
      char* to = block_ + size_;
      char* end = block_ + sizeof block_;
      while (to != end && *p != '%' && *p != '\0') *to++ = *p++;
      size_ = to - block_;
      if (to != end) return p;
      Spill();
    }
  }
  std::string_view Whole() {
    if (long_.empty()) return std::string_view(block_, size_);
    Spill();
    return long_;
  }

 private:
  void Spill() {
    long_.append(block_, size_);
    size_ = 0;
  }

  char block_[512];
  std::size_t size_ = 0;
  std::string long_;
};

// A conversion the report does not use would print what printf would not.
[[noreturn]] void UnknownConversion(const char* format) {
  std::fprintf(stderr, "quelt: Print has no conversion for the format \"%s\"\n", format);
  std::abort();
}

}  // namespace

// printf's digits without printf, which is slower at them.
void Console::Print(const char* format, ...) {
  if (Discards()) return;
  Text text;
  va_list args;
  va_start(args, format);
  for (const char* p = text.CopyText(format); *p != '\0'; p = text.CopyText(p)) {
    const char* conversion = p + 1;
    if (conversion[0] == 'l' && conversion[1] == 'f') {
      text.AppendFixed(va_arg(args, double));
      p = conversion + 2;
      continue;
    }
    switch (*conversion) {
      case 'd': text.AppendInt(va_arg(args, int)); break;
      case 's': text.Append(va_arg(args, const char*)); break;
      case '%': text.Append("%"); break;
      default: UnknownConversion(format);
    }
    p = conversion + 1;
  }
  va_end(args);
  Write(text.Whole());
}

void Console::Line(const char* text) {
  if (Discards()) return;
  Write(text);
  Write("\n");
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
