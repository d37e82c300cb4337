#include "sheet/Html.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>

namespace quelt {

TEST(Escaped, WritesMarkupCharactersAsReferencesAndKeepsOtherText) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  const Case cases[] = {
      {"W310x97", "W310x97"},
      {"<script>", "&lt;script&gt;"},
      {"a & b", "a &amp; b"},
      {"&amp;", "&amp;amp;"},  // a reference in the data is text, not a reference
      {"\"double\" 'single'", "&quot;double&quot; &#39;single&#39;"},
      {"tab\tand\nnewline", "tab\tand\nnewline"},
      {"\xC3\xA9 \xCF\x86 \xE2\x89\xA4 \xF0\x9F\x98\x80",
       "\xC3\xA9 \xCF\x86 \xE2\x89\xA4 \xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.escaped, Escaped(c.text));
  }
}

// Malformed input yields one U+FFFD for each bad byte, so the three bytes of a surrogate give
// three marks. A control character that is properly encoded, such as C2 85, gives one mark for its
// two bytes.
TEST(Escaped, ReplacesControlCharactersAndBytesThatAreNotUtf8) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    // std::string rather than const char*, because the first case holds a NUL byte that would end
    // a C string; its length is passed for the same reason.
    std::string text, escaped;
  };
  const Case cases[] = {
      {std::string("a\0b", 3), "a" + r + "b"},
      {"\x1B[31mred", r + "[31mred"},
      {"cr\r", "cr" + r},
      {"\x7F", r},
      {"\xC2\x85", r},                      // U+0085, a C1 control
      {"\xC2\xA0", "\xC2\xA0"},             // U+00A0, the first that is not
      {"caf\xE9", "caf" + r},               // Latin-1, as a spreadsheet may save it
      {"\xC0\xAF", r + r},                  // an overlong "/"
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xE2\x89", r + r},                  // cut short at the end
      {"\xE2<\x89", r + "&lt;" + r},        // cut short by a markup character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.escaped, Escaped(c.text));
  }
}

TEST(Escaped, ReadsNoByteBeyondTheEndOfATextCutShort) {
  // The first two bytes of U+2260 ("\xE2\x89\xA0") as a view of three: the
  // byte beyond the view's end would complete the character, so reading it
  // would keep the cut sequence as a whole one.
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  const char whole[] = "\xE2\x89\xA0";
  EXPECT_EQ(r + r, Escaped(std::string_view(whole, 2)));
  EXPECT_EQ(r, Escaped(std::string_view(whole, 1)));
  EXPECT_EQ("\xE2\x89\xA0", Escaped(std::string_view(whole, 3)));
  const char four[] = "\xF0\x9F\x98\x80";  // U+1F600 cut after three bytes
  EXPECT_EQ(r + r + r, Escaped(std::string_view(four, 3)));
}

TEST(CssString, EscapesEveryAsciiCharacterButLettersDigitsAndSpaces) {
  // '"' 22, ';' 3b, '}' 7d, '<' 3c, '/' 2f, '>' 3e, '\\' 5c, a newline 0a;
  // é stays as its UTF-8, a lone byte 0xFF becomes U+FFFD.
  EXPECT_EQ("\"a\\22 b\\3b  \\7d \\3c \\2f style\\3e \\5c \\0a caf\xC3\xA9 \xEF\xBF\xBD\"",
            CssString("a\"b; }</style>\\\ncaf\xC3\xA9 \xFF"));
  EXPECT_EQ("\"\"", CssString(""));
}

TEST(Html, ClosesElementsInnermostFirstAndEscapesAttributeValues) {
  std::string out;
  Html html(out);
  html.Open("p", {{"title", "\"><script>x</script>"}});
  html.Open("span");
  html.Text("a<b");
  html.Close();
  html.Close();
  EXPECT_EQ("<p title=\"&quot;&gt;&lt;script&gt;x&lt;/script&gt;\"><span>a&lt;b</span></p>\n",
            out);
}

TEST(Html, EndsEmptyElementsAsHtmlOutsideAnSvgAndAsXmlInside) {
  std::string out;
  Html html(out);
  html.Empty("meta", {{"charset", "utf-8"}});
  html.Open("svg");
  html.Empty("circle", {{"r", "4"}});
  html.Close();
  html.Empty("br");
  EXPECT_EQ("<meta charset=\"utf-8\">\n<svg>\n<circle r=\"4\"/>\n</svg>\n<br>", out);
}

TEST(Row, WritesTheFirstCellAsTheRowHeaderAndEscapesEveryCell) {
  std::string out;
  Html html(out);
  StartTable(html, "lighter", {"Section", "Reason"});
  Row(html, {{"W<1>"}, {"a & b", "fail"}});
  EndTable(html);
  EXPECT_EQ(
      "<table class=\"lighter\">\n<thead>\n<tr>\n<th scope=\"col\">Section</th>"
      "<th scope=\"col\">Reason</th></tr>\n</thead>\n<tbody>\n<tr>\n"
      "<th scope=\"row\">W&lt;1&gt;</th><td class=\"fail\">a &amp; b</td></tr>\n"
      "</tbody>\n</table>\n",
      out);
}

}  // namespace quelt
