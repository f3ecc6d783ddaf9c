#include "engine/text/CssAddresses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tramel {
namespace {

std::vector<std::string> AddressesOf(std::string_view css) {
    std::vector<std::string> addresses;
    for (const CssAddress& found : CssAddresses(css)) addresses.push_back(found.address);
    return addresses;
}

TEST(CssAddresses, ReadsUrlsAndImportsByTheTokenizerRules) {
    struct Case {
        const char* css;
        std::vector<std::string> addresses;
    } cases[] = {
        {"a{background:url(a.png)}", {"a.png"}},
        {"a{background:URL( \"b c.png\" )}", {"b c.png"}},
        {"a{background:url( 'q.png' )}", {"q.png"}},
        {"a{background:url(  d.png  )}", {"d.png"}},
        {"@import \"e.css\";@import url(f.css) screen;@IMPORT 'g.css';", {"e.css", "f.css", "g.css"}},
        {"@import url(\"h.css\");", {"h.css"}},
        // Comments and strings hide what looks like an address.
        {"/* url(no.png) */ a{content:\"url(no2.png)\"} b{background:url(yes.png)}", {"yes.png"}},
        {"/* unclosed url(no.png)", {}},
        // Escapes: in the address, in the function's name, a line continued inside a string.
        {"a{background:url(sp\\ ace.png)}", {"sp ace.png"}},
        {"a{background:url(\\61 .png)}", {"a.png"}},
        {"a{background:u\\72l(esc.png)}", {"esc.png"}},
        {"a{background:url(\"x\\\ny.png\")}", {"xy.png"}},
        {"a{background:url(\"\\\"q.png\")}", {"\"q.png"}},
        // Not a url function: other names, a number's unit, a hash.
        {"a{background:myurl(no.png) -url(no.png) 1url(no.png) #url(no.png)}", {}},
        // A url token spoilt by a quote or a blank inside it names nothing; what follows is still read.
        {"a{b:url(no\"pe.png) c:url(x y.png) d:url(ok.png)}", {"ok.png"}},
        {"a{b:url(bad(.png)} c{d:url(ok.png)}", {"ok.png"}},
        // A string a line break cuts off is no address; the quote ending it opens a string that the
        // next line break ends.
        {"@import \"cut\n.css\";\n@import \"ok.css\";", {"ok.css"}},
        // A string is an address only right after @import or url(.
        {"a{content:\"x.png\"} @import /* c */ \"y.css\"; @import foo \"z.css\";", {"y.css"}},
        {"a{background:url(end.png", {"end.png"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(AddressesOf(c.css), c.addresses) << c.css;
}

TEST(CssAddresses, TellsWhereEachAddressStands) {
    const std::string css = "a{b:url( x.png )} @import 'y.css';";
    const std::vector<CssAddress> found = CssAddresses(css);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(css.substr(found[0].start, found[0].end - found[0].start), "url( x.png )");
    EXPECT_TRUE(found[0].urlToken);
    EXPECT_EQ(css.substr(found[1].start, found[1].end - found[1].start), "'y.css'");
    EXPECT_FALSE(found[1].urlToken);
}

TEST(CssAddresses, RewritesOnlyTheAddressesGivenAnotherText) {
    const auto replacement = [](std::string_view address) -> std::optional<std::string> {
        if (address == "keep.png") return std::nullopt;
        return "local/" + std::string(address);
    };
    struct Case {
        const char* css;
        char quote;
        const char* rewritten;
    } cases[] = {
        {"a{b:url(x.png) c:url(keep.png)}", '"', "a{b:url(\"local/x.png\") c:url(keep.png)}"},
        {"@import 'y.css'; a{b:url(\"z.png\")}", '"', "@import \"local/y.css\"; a{b:url(\"local/z.png\")}"},
        {"a{b:url(x.png)}", '\'', "a{b:url('local/x.png')}"},
        {"a{b:url(q\\'.png)}", '\'', "a{b:url('local/q\\'.png')}"},
        {"/* url(x.png) */", '"', "/* url(x.png) */"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RewriteCssAddresses(c.css, replacement, c.quote), c.rewritten) << c.css;
}

TEST(CssAddresses, StringsReadBackAsWritten) {
    for (std::string_view text : {"plain", "a\"b", "back\\slash", "line\nbreak", "q'uote"}) {
        const std::vector<CssAddress> found = CssAddresses("@import " + CssString(text) + ";");
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(found[0].address, text);
    }
}

// Each byte is looked at a bounded number of times: a long run of what could open a token costs no
// more than its length.
TEST(CssAddresses, LongHostileInputsEndQuickly) {
    const std::string opens(200000, '(');
    EXPECT_TRUE(CssAddresses("url(" + opens).empty());
    const std::string escapes(200000, '\\');
    EXPECT_EQ(CssAddresses("url(" + escapes).size(), 1u);  // each escapes the next
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "url(a.png)";
    EXPECT_EQ(CssAddresses(many).size(), 20000u);
}

}  // namespace
}  // namespace tramel
