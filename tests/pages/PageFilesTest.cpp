// Small pages through extraction and rewriting: the saved page and the addresses fetched for it.
#include <gtest/gtest.h>

#include "PagesTestSupport.h"
#include "pages/links/PageRewriter.h"

namespace tramel::test {
namespace {

// With thumbnails left unset, the srcset, poster and style block forms must pass through untouched
// and add nothing to fetch; NewFormsNeedThumbnails checks this.
const LinkRules kFollow{.level = 1};
// This one setting covers more than img tags: the cases expect icons, stylesheets, srcset
// candidates, video posters and CSS addresses to be saved under it, while a script's src stays as
// written.
const LinkRules kPictures{.level = 1, .loadThumbnails = true};
// The same script tag is run under these rules and under kPictures, so the pair of cases shows
// that loadScripts alone decides whether app.js is saved.
const LinkRules kPicturesAndScripts{.level = 1, .loadThumbnails = true, .loadScripts = true};

// The cases below fill this by position, so a field added or moved here shifts the meaning of
// every initializer in the list.
struct Case {
    // It becomes the last part of the gtest name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    std::string html;
    LinkRules rules;
    std::string saved;
    std::vector<std::string> fetched;  // the loading links of the entries saved beside the page
};

// The loading links of the entries that save a file, the page's own entry left out.
std::vector<std::string> Fetched(const LinkTable& table) {
    std::vector<std::string> fetched;
    // The page's own entry is taken to be the last one, so three entries give indexes 0 and 1.
    // Adding to i rather than subtracting from the unsigned size keeps an empty table from
    // wrapping round to a huge bound. The two lists are parallel: one index gives both the save
    // name and the address, and kNoText in the first marks a link with no file to save.
    for (size_t i = 0; i + 1 < table.savelinks.size(); ++i)
        if (table.savelinks[i] != kNoText) fetched.push_back(table.loadinglinks[i]);
    return fetched;
}

// The fixture holds no state; it only carries the Case parameter and ties the test body to the
// list of cases.
class PageFilesCase : public testing::TestWithParam<Case> {};

TEST_P(PageFilesCase, SavesThePageAndFetchesItsFiles) {
    const Case& c = GetParam();
    LinkTable table = Extract(c.html, c.rules);
    // Collected before the table is handed to the rewriter, so the list shows what extraction
    // alone produced.
    const std::vector<std::string> fetched = Fetched(table);
    // The whole text is compared, so quoting, spacing and attribute case outside the replaced
    // addresses matter too. As EXPECT does not stop the test, a wrong page still lets the fetched
    // list be checked.
    EXPECT_EQ(newlocalizeLinks(c.html, table, false), c.saved);
    EXPECT_EQ(fetched, c.fetched);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PageFilesCase,
    testing::Values(
        Case{"OtherLinkTagsLeadOnline",
             "<link rel=\"next\" href=\"p2.html\"><link rel=author href=../about.html>",
             kPictures,
             "<link rel=\"next\" href=\"http://h/dir/p2.html\"><link rel=author href=http://h/about.html>",
             {}},
        Case{"IconSavedLikeAStylesheet",
             "<link rel=\"icon\" href=\"fav.png\"><link rel=\"stylesheet\" href=\"s.css\">",
             kPictures,
             "<link rel=\"icon\" href=\"index.html-img/fav.png\"><link rel=\"stylesheet\" "
             "href=\"index.html-img/s.css\">",
             {"http://h/dir/s.css", "http://h/dir/fav.png"}},
        Case{"ScriptFileSavedWithThePage",
             "<script src=\"js/app.js\"></script><script>var u = \"x.js\";</script>",
             kPicturesAndScripts,
             "<script src=\"index.html-img/app.js\"></script><script>var u = \"x.js\";</script>",
             {"http://h/dir/js/app.js"}},
        Case{"ScriptFileLeftWithoutTheSetting",
             "<script src=\"js/app.js\"></script>",
             kPictures,
             "<script src=\"js/app.js\"></script>",
             {}},
        Case{"EverySrcsetCandidate",
             "<img src=\"a.jpg\" srcset=\"a.jpg 1x, b@2x.jpg 2x,c.jpg 3w\">",
             kPictures,
             "<img src=\"index.html-img/a.jpg\" srcset=\"index.html-img/a.jpg 1x, index.html-img/b@2x.jpg "
             "2x,index.html-img/c.jpg 3w\">",
             {"http://h/dir/a.jpg", "http://h/dir/c.jpg", "http://h/dir/b@2x.jpg"}},
        // A name with a blank would split the candidate: it is written percent-encoded.
        Case{"SrcsetNameWithABlank",
             "<img srcset='my%20pic.jpg 2x'>",
             kPictures,
             "<img srcset='index.html-img/my%20pic.jpg 2x'>",
             {"http://h/dir/my%20pic.jpg"}},
        Case{"PictureSources",
             "<picture><source srcset=\"w.webp\" type=\"image/webp\"><img src=\"p.jpg\"></picture>",
             kPictures,
             "<picture><source srcset=\"index.html-img/w.webp\" type=\"image/webp\"><img "
             "src=\"index.html-img/p.jpg\"></picture>",
             {"http://h/dir/p.jpg", "http://h/dir/w.webp"}},
        Case{"LazyLoadingCopies",
             "<img src=\"blank.gif\" data-src=\"real.jpg\" data-srcset=\"real.jpg 1x, big.jpg 2x\">",
             kPictures,
             "<img src=\"index.html-img/blank.gif\" data-src=\"index.html-img/real.jpg\" "
             "data-srcset=\"index.html-img/real.jpg 1x, index.html-img/big.jpg 2x\">",
             {"http://h/dir/blank.gif", "http://h/dir/big.jpg", "http://h/dir/real.jpg"}},
        Case{"VideoPoster",
             "<video poster=\"v.jpg\" src=\"v.mp4\"></video>",
             kPictures,
             "<video poster=\"index.html-img/v.jpg\" src=\"v.mp4\"></video>",
             {"http://h/dir/v.jpg"}},
        Case{"StyleAttribute",
             "<div style=\"background:url('bg.png')\"><p STYLE=b:url(x.png)>",
             kPictures,
             "<div style=\"background:url('index.html-img/bg.png')\"><p "
             "STYLE=b:url(\"index.html-img/x.png\")>",
             {"http://h/dir/x.png", "http://h/dir/bg.png"}},
        // The block is one stylesheet, ">" and all; a comment hides what looks like an address.
        Case{"StyleBlock",
             "<style>@import \"s2.css\";\nbody > p{background:url(bg.png)} /* url(no.png) */</style>"
             "<p>url(text.png)</p>",
             kPictures,
             "<style>@import \"index.html-img/s2.css\";\nbody > p{background:url(\"index.html-img/bg.png\")} "
             "/* "
             "url(no.png) */</style><p>url(text.png)</p>",
             {"http://h/dir/bg.png", "http://h/dir/s2.css"}},
        Case{"StyleInsideAScriptIsNoStyle",
             "<script>var s = '<style>a{b:url(no.png)}</style>';</script>",
             kPictures,
             "<script>var s = '<style>a{b:url(no.png)}</style>';</script>",
             {}},
        Case{"NewFormsNeedThumbnails",
             "<img srcset=\"a.jpg 1x\"><video poster=v.jpg><style>a{b:url(c.png)}</style>",
             kFollow,
             "<img srcset=\"a.jpg 1x\"><video poster=v.jpg><style>a{b:url(c.png)}</style>",
             {}},
        // Data written into the page is no file to fetch, and stays as it is.
        Case{"DataAddressesStay",
             "<img src=\"data:image/gif;base64,R0lG\" srcset=\"data:image/png;base64,iVBO 2x\">"
             "<style>a{b:url(data:image/png;base64,iVBO)}</style>",
             kPictures,
             "<img src=\"data:image/gif;base64,R0lG\" srcset=\"data:image/png;base64,iVBO 2x\">"
             "<style>a{b:url(data:image/png;base64,iVBO)}</style>",
             {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tramel::test
