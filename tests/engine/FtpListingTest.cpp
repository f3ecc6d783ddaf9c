/*
 * Checks ftplistToHTML, which turns a plain FTP name listing into an HTML page with one link per
 * name. Each test writes a listing to a temporary directory or leaves it out, converts it and
 * compares the whole page. The return value tells whether the page could be written, not whether
 * the listing could be read.
 */
#include "engine/FtpListing.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace tramel {
namespace {

constexpr const char* kHead = "<HTML><HEAD></HEAD><BODY>\r\n";
constexpr const char* kFoot = "</BODY></HTML>\r\n";

// The link and its text are escaped differently: percent codes in the address, HTML entities in
// the text. The "./" in front and the escaped colon keep "javascript:" from being read as a
// scheme. The percent sign is escaped too, so "%41" becomes "%2541" and does not decode to "A".
TEST(FtpListingTest, EveryListedNameBecomesOneLink) {
    struct Case {
        const char* name;
        const char* listing;
        std::string links;
    } cases[] = {
        {"empty listing", "", ""},
        {"LF lines", "a.zip\nsub\n",
         "<A HREF=\"./a.zip\">a.zip</A><BR>\r\n<A HREF=\"./sub\">sub</A><BR>\r\n"},
        {"CR LF lines, last without end", "one.txt\r\ntwo words.txt",
         "<A HREF=\"./one.txt\">one.txt</A><BR>\r\n<A HREF=\"./two%20words.txt\">two words.txt</A><BR>\r\n"},
        {"markup in a name stays text", "a\"><script>x</script>&.txt\n",
         "<A HREF=\"./a%22%3E%3Cscript%3Ex%3C%2Fscript%3E%26.txt\">"
         "a&quot;&gt;&lt;script&gt;x&lt;/script&gt;&amp;.txt</A><BR>\r\n"},
        // Names that read as addresses stay files of this directory.
        {"a name is never a live link", "javascript:alert(1)\nhttp://evil/x\n%41#b?c\n",
         "<A HREF=\"./javascript%3Aalert%281%29\">javascript:alert(1)</A><BR>\r\n"
         "<A HREF=\"./http%3A%2F%2Fevil%2Fx\">http://evil/x</A><BR>\r\n"
         "<A HREF=\"./%2541%23b%3Fc\">%41#b?c</A><BR>\r\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        std::filesystem::path listing = dir.Write("listing", c.listing);
        // The directory "page" does not exist yet, so the conversion has to create it.
        ASSERT_TRUE(ftplistToHTML(listing, dir.path() / "page" / "index.htm")) << c.name;
        EXPECT_EQ(dir.Read("page/index.htm"), kHead + c.links + kFoot) << c.name;
    }
}

TEST(FtpListingTest, ConvertsTheListingInPlace) {
    test::TempDir dir;
    std::filesystem::path file = dir.Write("document.htm", "readme\n");
    // Source and page are the same file, so the listing must be read in full before the page
    // overwrites it.
    ASSERT_TRUE(ftplistToHTML(file, file));
    EXPECT_EQ(dir.Read("document.htm"),
              std::string(kHead) + "<A HREF=\"./readme\">readme</A><BR>\r\n" + kFoot);
}

TEST(FtpListingTest, AnUnreadableListingGivesAPageWithoutLinks) {
    test::TempDir dir;
    ASSERT_TRUE(ftplistToHTML(dir.path() / "missing", dir.path() / "out.htm"));
    EXPECT_EQ(dir.Read("out.htm"), std::string(kHead) + kFoot);
}

// A regular file stands where the parent directory is needed, so the page cannot be created. The
// missing listing is not the cause, as the test above shows.
TEST(FtpListingTest, AnUnwritablePageIsReported) {
    test::TempDir dir;
    dir.Write("blocker", "a file where the directory should be");
    EXPECT_FALSE(ftplistToHTML(dir.path() / "missing", dir.path() / "blocker" / "out.htm"));
}

}  // namespace
}  // namespace tramel
