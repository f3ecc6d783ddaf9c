// The readers that find addresses inside one attribute value of a tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/links/AttributeSpans.h"
#include "pages/links/SrcsetCandidates.h"
#include "pages/links/StyleBlocks.h"

namespace tramel {
namespace {

std::vector<std::string> Candidates(std::string_view value) {
    std::vector<std::string> found;
    for (auto [start, end] : SrcsetCandidates(value)) found.emplace_back(value.substr(start, end - start));
    return found;
}

TEST(SrcsetCandidates, EachCandidatesAddress) {
    struct Case {
        const char* value;
        std::vector<std::string> addresses;
    } cases[] = {
        {"a.jpg", {"a.jpg"}},
        {"a.jpg 1x, b.jpg 2x", {"a.jpg", "b.jpg"}},
        {"a.jpg 1x,b.jpg 2x", {"a.jpg", "b.jpg"}},
        {" ,, a.jpg,, b.jpg, ", {"a.jpg", "b.jpg"}},  // commas after an address part it from the next
        {"a,b.jpg 100w", {"a,b.jpg"}},                // a comma inside an address belongs to it
        {"a.jpg (x, y) 1x, b.jpg", {"a.jpg", "b.jpg"}},
        {"\ta.jpg\n2x,\nb.jpg", {"a.jpg", "b.jpg"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Candidates(c.value), c.addresses) << c.value;
}

TEST(AttributeSpans, FindsTheValueAsWritten) {
    struct Case {
        const char* tag;
        const char* name;
        const char* value;  // nullptr: none
        char quote;
    } cases[] = {
        {"<img src=\"a b.gif\" srcset='c.gif 2x'>", "srcset", "c.gif 2x", '\''},
        {"<img SRCSET=c.gif>", "srcset", "c.gif", 0},
        {"<img alt srcset = \"c.gif\">", "srcset", "c.gif", '"'},
        {"<img data-srcset=\"x.gif\" srcset=\"c.gif\">", "srcset", "c.gif", '"'},
        {"<img title=\"srcset=x.gif\">", "srcset", nullptr, 0},  // inside another value
        {"<style type=text/css>", "style", nullptr, 0},          // the tag's name is no attribute
        {"<p style=\"a:url(x)\"/>", "style", "a:url(x)", '"'},
        {"<p style=\"unclosed", "style", "unclosed", '"'},
    };
    for (const auto& c : cases) {
        const std::string_view tag = c.tag;
        const std::optional<AttributeSpan> span = FindAttributeSpan(tag, c.name);
        ASSERT_EQ(span.has_value(), c.value != nullptr) << c.tag;
        if (!span) continue;
        EXPECT_EQ(tag.substr(span->start, span->end - span->start), c.value) << c.tag;
        EXPECT_EQ(span->quote, c.quote) << c.tag;
    }
}

TEST(StyleBlocks, TheTextOfEachBlockOutsideScripts) {
    const std::string page =
        "<STYLE type=\"text/css\">a{}</style ><p><script>x='<style>no</style>'</script><style>b{}</STYLE>"
        "<stylesheet>c</stylesheet><style>open";
    std::vector<std::string> blocks;
    for (auto [start, end] : StyleBlocks(page)) blocks.push_back(page.substr(start, end - start));
    EXPECT_EQ(blocks, (std::vector<std::string>{"a{}", "b{}", "open"}));
}

}  // namespace
}  // namespace tramel
