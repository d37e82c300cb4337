#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quelt {

/// `text` with every character that could end a text or an attribute value
/// (& < > " ') written as a character reference, control characters other
/// than tab and newline and bytes that are not UTF-8 as U+FFFD.
std::string Escaped(std::string_view text);
/// Appends Escaped(text) to `out`.
void AppendEscaped(std::string& out, std::string_view text);

/// `text` as a CSS string, quotes included: every ASCII character but a
/// letter, a digit and a space written as an escape, so that no text ends
/// the string or the style sheet; what is not UTF-8 as U+FFFD.
std::string CssString(std::string_view text);

struct Attribute {  // a name the writer chose and a value, escaped on output
  const char* name;
  std::string value;
};
using Attributes = std::initializer_list<Attribute>;

/// Writes elements to the end of a text. Every text and attribute value is escaped;
/// only the writer's own tag names, attribute names and style sheet are
/// written as they are. Close() ends the innermost open element, so the
/// elements always nest.
class Html {
 public:
  explicit Html(std::string& out) : out_(out) {}

  void Open(const char* tag, Attributes attributes = {});
  void Close();
  /// An element holding only `text`.
  void Element(const char* tag, std::string_view text, Attributes attributes = {});
  /// An element with no content: a void HTML element (<meta>) or, inside an
  /// SVG, a shape written as <circle ... />.
  void Empty(const char* tag, Attributes attributes = {});
  void Text(std::string_view text);
  /// Markup of the writer's own, never a text from the data: the doctype and
  /// the style sheet.
  void Markup(std::string_view markup) { out_ += markup; }

 private:
  void StartTag(const char* tag, Attributes attributes);

  std::string& out_;
  std::vector<const char*> open_;
  bool svg_ = false;  // inside an <svg>: empty elements end with "/>"
};

/// One cell of a table row: its text and, for styling, a class of the
/// writer's own (or none).
struct Cell {
  std::string text;
  const char* cssclass = nullptr;
  std::string href = "";  // a link of the page's own around the text; none when empty
};

/// Opens a <table> of class `cssclass` with a <thead> row of `headers`
/// (column headers, repeated on each printed page) and opens its <tbody>;
/// close both with EndTable.
void StartTable(Html& html, const char* cssclass, std::initializer_list<const char*> headers);
void EndTable(Html& html);
/// A row of the body; the first cell is the row's header.
void Row(Html& html, const std::vector<Cell>& cells);

}  // namespace quelt
