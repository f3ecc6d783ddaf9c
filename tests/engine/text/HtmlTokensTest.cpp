/*
 * Pins down how HTML is cut into a flat list of tags and texts, and how names and attributes are
 * then read from single items. TokenizeHTML and TextAndTags build such lists, TagName and GetAttr
 * take one item with its angle brackets, and BaseHref searches a whole list. The expected values
 * include the odd results for malformed markup, so a change to the parser that looks harmless can
 * show up here.
 */
#include <gtest/gtest.h>

#include "engine/text/UrlHtml.h"

namespace tramel {
namespace {

// An item ends with a ">" or just before a "<", and what is still open at the end of the input is
// lost. "\r\n" between two words gives one blank, while a break that follows a blank gives none:
// "x \n y" keeps the two blanks it already had.
TEST(HtmlTokens, TokenizeHTML) {
    struct Case {
        const char* bytes;
        HtmlItems items;
    } cases[] = {
        {"a<b>c<d>e", {"a", "<b>", "c", "<d>"}},  // text after the last tag is dropped
        {"<a\r\nhref=x>", {"<a href=x>"}},
        {"<a \r\n\r\n  href=x>", {"<a   href=x>"}},  // a break never doubles the blank before it
        {"<p>x \n y<br>", {"<p>", "x  y", "<br>"}},
        {"<<a>", {"<", "<a>"}},
        {"\n<a>\r\n", {" ", "<a>"}},
        {"a>b>", {"a>", "b>"}},
        {"<a href=x", {}},
        {"", {}},
        {"only text", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TokenizeHTML(c.bytes), c.items) << c.bytes;
}

// Unlike TokenizeHTML, this keeps the text after the last tag, trims texts and drops those that
// are blank throughout. Here "\r\n" becomes two blanks, as "c  d" shows.
TEST(HtmlTokens, TextAndTags) {
    struct Case {
        const char* bytes;
        HtmlItems items;
    } cases[] = {
        {" a <b> c\r\nd <i>", {"a", "<b>", "c  d", "<i>"}},
        {"<p>end", {"<p>", "end"}},
        {"<a\nb>\t\r\n<c>", {"<a b>", "<c>"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextAndTags(c.bytes), c.items) << c.bytes;
}

// The name runs up to the first blank and keeps its case. A tab does not end it, so "<A\tB=x>"
// yields "A\tB=x". Plain text gives an empty name, and a missing ">" does no harm.
TEST(HtmlTokens, TagName) {
    struct Case {
        const char* item;
        const char* name;
    } cases[] = {
        {"<a href=x>", "a"}, {"<br>", "br"},       {"<img", "img"},
        {"text", ""},        {"</head>", "/head"}, {"<A\tB=x>", "A\tB=x"},
    };
    for (const auto& c : cases) EXPECT_EQ(TagName(c.item), c.name) << c.item;
}

// Names match in any case, and values may stand in double quotes, single quotes or none. An absent
// attribute and an empty one both give "", so callers cannot tell them apart by the result. The
// tag's own name is no attribute, as the "<br>" row shows.
TEST(HtmlTokens, GetAttr) {
    struct Case {
        const char* item;
        const char* name;
        const char* value;
    } cases[] = {
        {"<a href=\"x.htm\">", "href", "x.htm"},
        {"<A HREF=\"x.htm\">", "href", "x.htm"},
        {"<a href=\"x.htm\">", "HREF", "x.htm"},
        {"<a href  =  \"x\">", "href", "x"},
        {"<a href='x'>", "href", "x"},
        {"<a href=x.htm target=_top>", "target", "_top"},
        {"<a href=x.htm target=_top>", "name", ""},
        {"<img src=\"a.gif\"alt=\"b\">", "alt", "b"},  // a quote glued to the next attribute
        {"<img src=\"a.gif\"alt=\"b\">", "src", "a.gif"},
        {"<a title=\"a b\" href=\"y\">", "title", "a b"},
        {"<a title=\"a b\" href=\"y\">", "href", "y"},
        {"<a href=\"\" name=x>", "name", "x"},
        {"<br>", "br", ""},
        {"<<a href=x>", "href", "x"},
        {"<a \thref=x>", "href", "x"},  // tab-indented attributes of a tag split over lines
        {"<a\t\thref=x\ttarget=t>", "target", "t"},
        {"<a checked href=x>", "href", "x"},
        {"<a  href=x>y", "href", "x"},
        {"<a href=\"x\" >", "href", "x"},
        {"<img alt=x\"\" src=\"y\">", "alt", "x src=y"},   // the doubled quote before a blank loses one
        {"<a alt=\"\" title=x\"\" href=y>", "href", "y"},  // ... unless an empty value comes first
        {"<a alt=\"\" title=x\"\" href=y>", "title", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetAttr(c.item, c.name), c.value) << c.item << " " << c.name;
}

// The first base tag settles the result even when it has no href: with "<base target=_top>" in
// front, the later href=y is not used. The search ends at "</head>" in any case.
TEST(HtmlTokens, BaseHref) {
    struct Case {
        HtmlItems items;
        const char* href;
    } cases[] = {
        {{"<html>", "<head>", "<base href=\"http://h/d/\">", "</head>"}, "http://h/d/"},
        {{"<head>", "</HEAD>", "<base href=x>"}, ""},
        {{"<BASE HREF=x>", "<base href=y>"}, "x"},
        {{"<base target=_top>", "<base href=y>"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BaseHref(c.items), c.href);
}

}  // namespace
}  // namespace tramel
