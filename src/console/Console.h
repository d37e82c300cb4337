#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/Format.h"
#include "io/Failed.h"

#if defined(__GNUC__)
#define QUELT_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define QUELT_PRINTF(fmt, args)
#endif

namespace quelt {

/// Thrown when standard input ends while a design still waits for an answer.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("input ended before the design was complete") {}
};

/// Thrown when the report cannot be written or the answers cannot be read;
/// what() is the line for standard error, with the system's reason.
struct ConsoleFailed : IoFailed {
  using IoFailed::IoFailed;
};
struct OutputFailed : ConsoleFailed {
  explicit OutputFailed(const std::string& reason)
      : ConsoleFailed("cannot write the report: " + reason) {}
};
struct InputFailed : ConsoleFailed {
  explicit InputFailed(const std::string& reason)
      : ConsoleFailed("cannot read the answers: " + reason) {}
};

namespace detail {
// The values of a Print of one double or two.
template <typename... Values>
using OneOrTwoDoubles = std::enable_if_t<(sizeof...(Values) == 1 || sizeof...(Values) == 2) &&
                                         (std::is_same_v<Values, double> && ...)>;
}  // namespace detail

/// Where the menu and the designs write their report and read their answers.
/// The base class gives the behaviour of piped input; TerminalConsole
/// overrides the key, pause and screen operations on a terminal.
class Console {
 public:
  virtual ~Console() = default;

  /// Writes the formatted text exactly as printf would. The conversions are
  /// "%lf", "%d", "%s" and "%%"; any other aborts the program.
#if defined(__GNUC__) && !defined(__clang__)
  // Where the format is a literal, GCC works out its plan here, as the call
  // is compiled, and passes the arguments on as they came: Print then walks
  // no format at run time.
  [[gnu::always_inline]] void Print(const char* format, ...) QUELT_PRINTF(2, 3) {
    if (!__builtin_constant_p(__builtin_strlen(format))) {
      PrintScanned(format, __builtin_va_arg_pack());
    } else {
      PrintByPlan(FormatPlan(format), format, __builtin_va_arg_pack());
    }
  }
  /// Print of a format a table holds, planned where the table was made.
  [[gnu::always_inline]] void Print(FormatText format, ...) {
    PrintByPlan(format.plan, format.text, __builtin_va_arg_pack());
  }
#if defined(__OPTIMIZE__)
  // Print of one double or two, most of the report: where the room has space
  // for the text, it is written in place, with no call. A call of one double
  // or two comes here, not to the two above, and the format attribute does
  // not reach it: a literal format is checked here instead, and one whose
  // conversions do not take exactly these values does not compile. (Without
  // optimization the compiler works out no plan: the two above, and the
  // format attribute, take every call.)
  template <typename... Values, typename = detail::OneOrTwoDoubles<Values...>>
  [[gnu::always_inline]] void Print(const char* format, Values... values) {
    if (__builtin_constant_p(__builtin_strlen(format))) {
      std::uint64_t plan = FormatPlan(format);
      // Where the compiler cannot work the plan out (a sanitizer's checks in
      // the way), the plan is found as Print runs.
      if (__builtin_constant_p(plan)) {
        if (DoublesTaken(plan) != static_cast<int>(sizeof...(Values))) FormatTakesOtherValues();
        return PrintDoubles(plan, format, values...);
      }
    }
    PrintScanned(format, values...);
  }
  template <typename... Values, typename = detail::OneOrTwoDoubles<Values...>>
  [[gnu::always_inline]] void Print(FormatText format, Values... values) {
    PrintDoubles(format.plan, format.text, values...);
  }
#endif
#else
  void Print(const char* format, ...) QUELT_PRINTF(2, 3);
  void Print(FormatText format, ...);
#endif
  /// Writes a heading or message: the text, then one newline.
  void Line(const char* text) {
#if defined(__GNUC__)
    // A literal's length is known where Line is called.
    if (__builtin_constant_p(__builtin_strlen(text))) return LineKnown(text, __builtin_strlen(text));
#endif
    LineOf(text);
  }
  /// Line of a text whose length is known, such as a heading of a table.
  void Line(std::string_view text) { Line(text.data(), text.size()); }

  virtual void Write(std::string_view text) = 0;
  /// True for a console whose report nobody reads: Print and Line then
  /// return before any formatting. A flag set once, as the console is made,
  /// so that a Print reads it where it is called.
  bool Discards() const { return discards_; }
  /// True where a search may stop as soon as it knows the row it ends on:
  /// a console whose report nobody reads, unless every row's evaluation is
  /// asked for all the same.
  bool Prunes() const { return !everyrow_ && Discards(); }
  /// Every row of every sweep is evaluated, also where nobody reads the
  /// report: a calculation sheet reads them.
  void EvaluateEveryRow() { everyrow_ = true; }
  /// The next input byte, or EOF. Pending output is flushed before the
  /// console waits for input.
  virtual int ReadByte() = 0;

  /// Menu key: skips white space, echoes the byte it takes; EOF at the end.
  virtual int ReadKey();
  /// Prints the pause prompt; waits for a key only on a terminal.
  virtual void Pause();
  /// Clears the screen where there is one to clear.
  virtual void ClearScreen() {}
  /// True when the answers are typed at a terminal, where someone reads the
  /// report as it comes and answers it; false for piped answers.
  virtual bool Interactive() const { return false; }

 protected:
  /// The most room Print and Line ask MakeRoom for at once.
  static constexpr std::size_t kLongestRoom = 4096;

  /// The free room at the end of the pending report, from room_ up to
  /// roomend_: Print and Line write their text there and move room_ on. A
  /// console that keeps room keeps its report: Print and Line ask Discards()
  /// only where there is no room.
  char* room_ = nullptr;
  char* roomend_ = nullptr;
  /// Makes at least `size` bytes of room (`size` is at most kLongestRoom) at
  /// the end of the pending report of a console that keeps one, handing it
  /// on where that is needed, and returns true. The base keeps none and
  /// returns false: Print and Line then gather their text themselves and
  /// hand it to Write.
  virtual bool MakeRoom(std::size_t) { return false; }
  /// Called where a console whose report nobody reads is made. Such a
  /// console keeps no room.
  void DiscardReport() { discards_ = true; }

 private:
  class Text;
  bool everyrow_ = false;  // EvaluateEveryRow
  bool discards_ = false;  // DiscardReport
#if defined(__GNUC__) && !defined(__clang__)
  // Reached only where a literal format does not take the values given.
  [[gnu::error("the format's conversions do not take these values")]] void
  FormatTakesOtherValues();
  // Print by a plan that is known where Print is called: the compiler keeps
  // only the way of that plan. A console whose report nobody reads is left
  // here: nothing is passed on.
  [[gnu::always_inline]] void PrintByPlan(std::uint64_t plan, const char* format, ...) {
    if (plan == kNoPlan) {
      PrintScanned(format, __builtin_va_arg_pack());
    } else if (HasRoom() || !Discards()) {
      PrintPlanned(plan, format, __builtin_va_arg_pack());
    }
  }
  // Print of doubles by a plan of only as many "%lf", in place where there
  // is room; by any other plan, or without the room, as PrintByPlan does.
  template <typename... Values>
  [[gnu::always_inline]] void PrintDoubles(std::uint64_t plan, const char* format,
                                           Values... values) {
    if (FixedConversions(plan) == static_cast<int>(sizeof...(Values)) && HasRoom()) {
      room_ = WriteFixed(room_, plan, format, values...);
    } else {
      PrintByPlan(plan, format, values...);
    }
  }
  // Print by any plan, on a console that keeps its report; Print of any
  // other format.
  void PrintPlanned(std::uint64_t plan, const char* format, ...);
  void PrintScanned(const char* format, ...);
#endif
  // Room for any bounded text at once.
  bool HasRoom() const { return roomend_ - room_ >= static_cast<std::ptrdiff_t>(kLongestRoom); }
  // Print by a plan straight into the room, where the plan is bounded and
  // the room has kLongestRoom bytes free (false: nothing printed); Print by
  // any plan; Print that finds the conversions as it goes.
  inline bool PrintIntoRoom(std::uint64_t plan, const char* format, std::va_list& args);
  void Planned(std::uint64_t plan, const char* format, std::va_list& args);
  void Scan(const char* format, std::va_list& args);
  // Planned, ending `args` before an exception leaves it.
  void PlannedEnding(std::uint64_t plan, const char* format, std::va_list& args);
  // Print by `plan`, kNoPlan included, on a console that keeps its report.
  void PrintArgs(std::uint64_t plan, const char* format, std::va_list& args);
  void Line(const char* text, std::size_t size);
  // A line of at most 64 bytes, where the room has more, goes straight into
  // it (false: nothing written). Where its length is known as the call is
  // compiled, the copy is moves of the sizes the compiler picks for it.
  [[gnu::always_inline]] bool LineIntoRoom(const char* text, std::size_t size) {
    if (size > 64 || roomend_ - room_ <= 64) return false;
    char* to = CopyText(room_, text, 0, size, size);
    *to = '\n';
    room_ = to + 1;
    return true;
  }
  // A line whose length is known where Line is called; any other than the
  // short ones takes Line's way.
  [[gnu::always_inline]] void LineKnown(const char* text, std::size_t size) {
    if (!LineIntoRoom(text, size) && !discards_) Line(text, size);
  }
  // Line of a text whose length is found only where it is printed, and Line
  // on a console that keeps its report.
  void LineOf(const char* text);
  void LineKept(const char* text, std::size_t size);
  void LineInPieces(const char* text, std::size_t size);

};

/// The longest answer token: a longer one is refused as no number, and its
/// bytes are passed over without being kept.
constexpr std::size_t kLongestToken = 4096;

/// The values a number answer may take, and the message for the others.
struct Guard {
  bool (*accepts)(double value);
  const char* refusal;  // a line
};
// Every number answer is finite; these guards also refuse, with their message:
extern const Guard kAnyNumber;        // nothing more
extern const Guard kGreaterThanZero;  // 0 or less: lengths, Mmax
extern const Guard kZeroOrMore;       // less than 0: loads
extern const Guard kMomentFactor;     // outside 0.4 to 1.0: w1

/// Asks `prompt` until the answer is one whole token that reads as a finite
/// number `guard` accepts; throws InputEnded.
double ReadNumber(Console& con, const char* prompt, const Guard& guard = kAnyNumber);
/// Asks `prompt` until the answer is a whole number that fits an int;
/// throws InputEnded.
int ReadWholeNumber(Console& con, const char* prompt);

/// The refusal ReadNumber prints for the answer `token` (one token, no white
/// space), or nullptr where it takes it, its number then into `value`.
const char* NumberRefusal(const std::string& token, const Guard& guard, double* value = nullptr);
/// The refusal ReadWholeNumber prints for the answer `token`, or nullptr,
/// its number then into `value`.
const char* WholeNumberRefusal(const std::string& token, int* value = nullptr);

}  // namespace quelt
