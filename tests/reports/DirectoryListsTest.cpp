/*
 * Checks how paths are compared with wildcard patterns and how directory scans select and order
 * what they find. The comparison and the path splitting work on plain strings, while the scans run
 * over small trees written below the rig's download directory. Ages given to directories, not
 * their names, decide the order where age matters. Patterns ignore case, yet the results keep the
 * spelling found on disk.
 */
#include "reports/DirectoryLists.h"

#include <gtest/gtest.h>

#include "reports/ReportRig.h"

namespace tramel {
namespace {

struct NameCase {
    const char* name;
    const char* pattern;
    bool matches;
};

TEST(CompareDateiname, MatchesWithinOnePathComponent) {
    const NameCase cases[] = {
        {"/x/pics/page-00002.htm", "/x/pics/page*.htm", true},
        {"/X/Pics/Page-00002.HTM", "/x/pics/page*.htm", true},  // case is ignored
        {"/x/pics/page-00002.htm", "*.htm", false},             // a leading "*" never matches
        {"/x/sub/page1.htm", "/x/page*.htm", false},            // the segment is not in the name
        {"/x/page/sub/a.htm", "/x/page*.htm", false},           // "*" does not reach across a "/"
        {"/x/2026/a.htm", "/x/*/a.htm", true},                  // unless the next segment holds one
        {"/x/a.htm", "/x/a.htm", true},
        {"/x/a.htm", "/x/b.htm", false},
        {"/x/news-a.htm", "/x/*-a.htm", true},
        {"/x/TramelSL-3.htm", "/x/TramelSL*.htm", true},
        {"/x/TramelSL-3.html", "/x/TramelSL*.htm", true},  // the name may go on after the last segment
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(compareDateiname(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

// The separator itself is kept, so a name can be appended directly. Slash and backslash both
// count, and a bare name gives an empty string.
TEST(StripFileName, KeepsTheTextUpToTheLastSeparator) {
    EXPECT_EQ(StripFileName("/a/b/c.htm"), "/a/b/");
    EXPECT_EQ(StripFileName("../day/imp/x.htm"), "../day/imp/");
    EXPECT_EQ(StripFileName("c:\\x\\y.htm"), "c:\\x\\");
    EXPECT_EQ(StripFileName("name"), "");
}

class DirectoryScans : public testing::Test, protected test::ReportRig {};

TEST_F(DirectoryScans, FindDirListGivesTheOldestFirstWhateverTheirNames) {
    for (const char* name : {"b", "a", "c"}) tmp.Write(std::string("dl/") + name + "/f", "");
    // The ages come after the files, because creating an entry in a directory renews its
    // modification time. With 300, 200 and 100 the expected order is b, a, c, which sorting by
    // name would not give.
    Age("dl/b", 300);
    Age("dl/a", 200);
    Age("dl/c", 100);
    EXPECT_EQ(FindDirList(downloadDir, ""), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(DirectoryScans, FindDirListWithAMarkerTakesOnlyMarkedDirectoriesInAnyCase) {
    tmp.Write("dl/one/Tramel.url", "");
    tmp.Write("dl/two/other.txt", "");
    tmp.Write("dl/three/TRAMEL.URL", "");
    Age("dl/one", 100);
    std::vector<std::string> found = FindDirList(downloadDir, "tramel.url");
    EXPECT_EQ(found, (std::vector<std::string>{"one", "three"}));
    // A directory that does not exist gives an empty list, not an error.
    EXPECT_TRUE(FindDirList(downloadDir + "missing/", "").empty());
}

TEST_F(DirectoryScans, VerzListDescendsAsDeepAsAskedAndKeepsTheCaseOfTheDisk) {
    tmp.Write("dl/Page.htm", "");
    tmp.Write("dl/sub/Page-00001.htm", "");
    tmp.Write("dl/sub/deeper/Page-00002.htm", "");
    std::vector<std::string> list;
    // Depth 1 reaches "sub" but not "sub/deeper", although the file there also has a fitting name.
    VerzList(downloadDir, list, downloadDir + "*/page*.htm", 1);
    EXPECT_EQ(list, std::vector<std::string>{downloadDir + "sub/Page-00001.htm"});
    list.clear();
    // Depth 5 would allow deeper finds, but this pattern has no further "/", so the files in
    // subdirectories do not match.
    VerzList(downloadDir, list, downloadDir + "page*.htm", 5);
    EXPECT_EQ(list, std::vector<std::string>{downloadDir + "Page.htm"});
}

TEST_F(DirectoryScans, VerzListTypesPutsTheFilesInFrontInReverseOrder) {
    tmp.Write("dl/pics/a.jpeg", "");
    tmp.Write("dl/pics/b.txt", "");
    std::vector<std::string> list = {"kept"};
    // Semicolons separate the patterns. "*.jp" takes "a.jpeg", since the name may go on after the
    // pattern's end, and the entry already in the list moves behind the find.
    VerzList_types(downloadDir + "pics", list, "*.jp;*.gif", 3);
    EXPECT_EQ(list, (std::vector<std::string>{downloadDir + "pics/a.jpeg", "kept"}));
}

TEST_F(DirectoryScans, FindMatchingFilesTakesFilesOnly) {
    tmp.Write("dl/a.log", "");
    tmp.Write("dl/b.LOG", "");
    tmp.Write("dl/c.txt", "");
    tmp.Write("dl/d.log/inner", "");  // a directory named like a log
    // Here a leading "*" does match, unlike in compareDateiname, so the two rules are not
    // interchangeable.
    std::vector<std::string> found = FindMatchingFiles(downloadDir, "*.log");
    SortNoCase(found);
    EXPECT_EQ(found, (std::vector<std::string>{"a.log", "b.LOG"}));
}

}  // namespace
}  // namespace tramel
