#include "sheet/Html.h"

#include <cctype>
#include <cstring>

namespace quelt {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at `p` (with `left` bytes
// left), or 0 where none starts there. Overlong forms, surrogates and code
// points above U+10FFFF are not well formed.
std::size_t CharacterLength(const unsigned char* p, std::size_t left) {
  unsigned char lead = p[0];
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (left < length || p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!Continuation(p[i])) return 0;
  }
  return length;
}

// Control characters have no place in a text of the page; tab and newline
// are white space.
bool Control(const unsigned char* p, std::size_t length) {
  if (length == 1) return (p[0] < 0x20 && p[0] != '\t' && p[0] != '\n') || p[0] == 0x7F;
  return length == 2 && p[0] == 0xC2 && p[1] < 0xA0;  // U+0080 to U+009F
}

const char* Reference(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return nullptr;
  }
}

bool IsSvgTag(const char* tag) { return std::strcmp(tag, "svg") == 0; }

bool OneOf(const char* tag, std::initializer_list<const char*> tags) {
  for (const char* t : tags) {
    // The first letters tell most tags apart before a comparison.
    if (t[0] == tag[0] && std::strcmp(tag, t) == 0) return true;
  }
  return false;
}

// Line breaks keep the page's source readable without changing what it
// shows: after the start tag of an element that holds other elements, and
// after the end of every block.
bool Container(const char* tag) {
  return OneOf(tag, {"html", "head", "body", "header", "main", "footer", "section", "table",
                     "thead", "tbody", "tr", "svg", "g", "figure", "ul"});
}

bool Block(const char* tag) {
  return Container(tag) ||
         OneOf(tag, {"meta", "title", "desc", "h1", "h2", "h3", "p", "figcaption", "li"});
}

// No byte of `text` needs a reference or a replacement: printable ASCII,
// tab and newline, as most of the page's texts are.
bool Plain(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x7F || (byte < 0x20 && c != '\t' && c != '\n') || Reference(c)) return false;
  }
  return true;
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

void AppendEscaped(std::string& out, std::string_view text) {
  if (Plain(text)) {
    out += text;
    return;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t left = text.size();
  while (left > 0) {
    std::size_t length = CharacterLength(p, left);
    if (length == 0 || Control(p, length)) {
      out += kReplacement;
      length = length == 0 ? 1 : length;
    } else if (const char* reference = Reference(static_cast<char>(p[0]))) {
      out += reference;
    } else {
      out.append(reinterpret_cast<const char*>(p), length);
    }
    p += length;
    left -= length;
  }
}

std::string CssString(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t left = text.size();
  while (left > 0) {
    std::size_t length = CharacterLength(p, left);
    bool plain = length == 1 && (std::isalnum(p[0]) || p[0] == ' ');
    if (length == 0 || Control(p, length)) {
      out += kReplacement;
      length = length == 0 ? 1 : length;
    } else if (length > 1 || plain) {
      out.append(reinterpret_cast<const char*>(p), length);
    } else {
      // A hexadecimal escape ends at the space that follows it.
      out += {'\\', kHex[p[0] >> 4], kHex[p[0] & 0xF], ' '};
    }
    p += length;
    left -= length;
  }
  return out + "\"";
}

void Html::StartTag(const char* tag, Attributes attributes) {
  out_ += '<';
  out_ += tag;
  for (const Attribute& a : attributes) {
    out_ += ' ';
    out_ += a.name;
    out_ += "=\"";
    AppendEscaped(out_, a.value);
    out_ += '"';
  }
}

void Html::Open(const char* tag, Attributes attributes) {
  StartTag(tag, attributes);
  out_ += '>';
  if (Container(tag)) out_ += '\n';
  open_.push_back(tag);
  if (IsSvgTag(tag)) svg_ = true;
}

void Html::Close() {
  const char* tag = open_.back();
  open_.pop_back();
  out_ += "</";
  out_ += tag;
  out_ += '>';
  if (Block(tag)) out_ += '\n';
  if (IsSvgTag(tag)) svg_ = false;
}

void Html::Element(const char* tag, std::string_view text, Attributes attributes) {
  StartTag(tag, attributes);
  out_ += '>';
  AppendEscaped(out_, text);
  out_ += "</";
  out_ += tag;
  out_ += '>';
  if (Block(tag)) out_ += '\n';
}

void Html::Empty(const char* tag, Attributes attributes) {
  StartTag(tag, attributes);
  out_ += svg_ ? "/>" : ">";
  if (svg_ || Block(tag)) out_ += '\n';
}

void Html::Text(std::string_view text) { AppendEscaped(out_, text); }

void StartTable(Html& html, const char* cssclass, std::initializer_list<const char*> headers) {
  html.Open("table", {{"class", cssclass}});
  html.Open("thead");
  html.Open("tr");
  for (const char* header : headers) html.Element("th", header, {{"scope", "col"}});
  html.Close();
  html.Close();
  html.Open("tbody");
}

void EndTable(Html& html) {
  html.Close();  // tbody
  html.Close();  // table
}

void Row(Html& html, const std::vector<Cell>& cells) {
  html.Open("tr");
  bool first = true;
  for (const Cell& cell : cells) {
    const char* tag = first ? "th" : "td";
    if (first && cell.cssclass) {
      html.Open(tag, {{"scope", "row"}, {"class", cell.cssclass}});
    } else if (first) {
      html.Open(tag, {{"scope", "row"}});
    } else if (cell.cssclass) {
      html.Open(tag, {{"class", cell.cssclass}});
    } else {
      html.Open(tag);
    }
    if (cell.href.empty()) {
      html.Text(cell.text);
    } else {
      html.Element("a", cell.text, {{"href", cell.href}});
    }
    html.Close();
    first = false;
  }
  html.Close();
}

}  // namespace quelt
