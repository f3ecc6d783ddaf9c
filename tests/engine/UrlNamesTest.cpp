/*
 * Checks the functions that resolve links, convert between paths and file URLs, fill name patterns
 * and choose where a document is saved. Most rules sit in tables of input and expected output, and
 * the loops use EXPECT, so one failing row does not hide the rows after it. The text functions are
 * called directly, while the tests that need real files or links make a temporary directory of
 * their own. Dates are passed in as a fixed noon, which keeps expected names independent of the
 * day of the run; a single test uses the current time.
 */
#include "engine/UrlNames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/LocalFiles.h"
#include "engine/LocalNames.h"
#include "support/Dates.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

using test::Noon;

// `in2` is the base address in the link table and stays empty where the function under test takes
// one argument.
struct Case {
    std::string in, in2, out;
};

TEST(UrlNamesTest, FullUrlOfLinks) {
    Case cases[] = {
        {"../../x.gif", "http://h/a/b/c.htm", "http://h/x.gif"},
        {"../../../x.gif", "http://h/a/c.htm", "http://h/x.gif"},
        {"/y.htm", "http://h/a/b/c.htm", "http://h/y.htm"},
        {"x.htm", "http://h", "http://h/x.htm"},
        {"x.htm", "http://h/a/", "http://h/a/x.htm"},
        {"HTTP://Other/X", "http://h/", "HTTP://Other/X"},
        {"https://s/x", "http://h/", "https://s/x"},
        {"ftp://f/x", "http://h/", "ftp://f/x"},
        {"x.htm", "https://h", "https://h/x.htm"},
        {"../x.htm", "https://h/a/b.htm", "https://h/x.htm"},
        {"/y.htm", "https://h/a/b.htm", "https://h/y.htm"},
        {"  a.htm?x=1&amp;amp;y=2 ", " http://h/d/p.htm ", "http://h/d/a.htm?x=1&y=2"},
        {"./a.htm#top", "http://h/d/", "http://h/d/./a.htm#top"},
        {"mailto:a@b", "http://h/d/p.htm", "http://h/d/mailto:a@b"},
        {"x.htm", "", "x.htm"},
        {"", "http://h/d/p.htm", "http://h/d/"},
        {"//cdn.example/lib.js", "https://h/d/p.htm", "https://cdn.example/lib.js"},
        {"../../x", "d/p.htm", "d/p.htm/x"},  // a base without a scheme has no directory to leave
        {"../.././x", "http://h/a/b/c/", "http://h/a/./x"},
        {"..//x", "http://h/a/b/", "http://h/a//x"},
    };
    for (const auto& c : cases) EXPECT_EQ(getFullURL(c.in, c.in2), c.out) << c.in << " on " << c.in2;
}

TEST(UrlNamesTest, FullUrlOfLinkWithManyParentSteps) {
    std::string climb;
    // Far more steps than the base has directories, so the results below also show that climbing
    // stops at the host however long the link is.
    for (int i = 0; i < 20'000; ++i) climb += "../";
    EXPECT_EQ(getFullURL(climb + "x.gif", "http://h/a/b/c.htm"), "http://h/x.gif");
    EXPECT_EQ(getFullURL(climb + "../x", "https://h/"), "https://h/x");
    // "..x" has no slash after its dots, so it is a file name and must survive the climb.
    EXPECT_EQ(getFullURL(climb + "..x", "http://h/a/"), "http://h/..x");
}

// Escapes are decoded, and one or four slashes after the scheme both become three. A bar turns
// into a colon only behind a drive letter, as in "C|" or "C%7C"; in "/home/u/a|b.htm" it is an
// ordinary character and stays.
TEST(UrlNamesTest, LocalNamesOfFileUrlsAndPaths) {
    Case cases[] = {
        {"file:///home/u/a%20b.htm", "", "file:///home/u/a b.htm"},
        {"/home/u/a b.htm", "", "file:///home/u/a b.htm"},
        {"file:/home/u/x.htm", "", "file:///home/u/x.htm"},
        {"FILE:////home/u/x.htm", "", "file:///home/u/x.htm"},
        {"file:///home/u/f%23x/y%3F.htm", "", "file:///home/u/f#x/y?.htm"},
        {"file:///C|/web/a%20b.htm", "", "file:///C:/web/a b.htm"},
        {"file:///C%7C/web/x.htm", "", "file:///C:/web/x.htm"},
        {"/home/u/a|b.htm", "", "file:///home/u/a|b.htm"},
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(getlocalname(c.in), c.out) << c.in;
}

TEST(UrlNamesTest, FileUrlsAreEncodedWhereAUrlNeedsIt) {
    // Space, "#", "%" and "?" would be misread in a URL, so they are escaped, while slashes stay
    // as separators. The byte E9 becomes "%E9" as it is, without a conversion to another character
    // set.
    EXPECT_EQ(FileUrlOfPath("/home/u/my #1/50% off?/caf\xE9 x.htm"),
              "file:///home/u/my%20%231/50%25%20off%3F/caf%E9%20x.htm");
    EXPECT_EQ(FileUrlOfPath("/a/b.htm"), "file:///a/b.htm");
    EXPECT_EQ(FileUrlOfPath(""), "");
    // What the builder writes, the reader gives back as the path.
    std::string path = "/home/u/my #1/50% off?/x.htm";
    // The literal percent sign is the delicate part: "50% off?" travels as "50%25%20off%3F" and
    // has to be decoded exactly once.
    EXPECT_EQ(getlocalname(FileUrlOfPath(path)), "file://" + path);
}

// A plain path is escaped, but a text that is already a file URL keeps its escapes: "a%20b" must
// not become "a%2520b".
TEST(UrlNamesTest, FileUrlsOfTextsWithExactlyOneSlash) {
    Case cases[] = {
        {"/home/u/r e.htm", "", "file:///home/u/r%20e.htm"},
        {"file:////home/u/x.htm", "", "file:///home/u/x.htm"},
        {"file:///home/u/a%20b.htm", "", "file:///home/u/a%20b.htm"},
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(getURLfromFILE(c.in), c.out) << c.in;
}

// The script extension is cut from the last path segment and ".html" goes to the very end, behind
// a query or parameter: "shop/cart.cgi?id=3" becomes "shop/cart?id=3.html". Directories such as
// "a.cgi.d" keep their names, case does not matter, and ".php" is left alone.
TEST(UrlNamesTest, ScriptNamesBecomeHtmlNames) {
    Case cases[] = {
        {"run.exe", "", "run.html"},
        {"a.EXE", "", "a.html"},
        {"page.php", "", "page.php"},
        {"shop/cart.cgi?id=3", "", "shop/cart?id=3.html"},
        {"a.cgi.d/x.cgi", "", "a.cgi.d/x.html"},
        {"/dl/site.asp/list.asp", "", "/dl/site.asp/list.html"},
        {"/dl/p.pl;jsession=1", "", "/dl/p;jsession=1.html"},
        {" lib.dll ", "", "lib.html"},
        {"/dl/dir.cgi/", "", "/dl/dir.cgi/"},
        {"/dl/noext", "", "/dl/noext"},
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cgiTOhtml(c.in), c.out) << c.in;
}

TEST(UrlNamesTest, PlaceholdersAreFilled) {
    std::time_t day = Noon(2000, 12, 13);
    // Dates are written month-day-year with dashes, since a slash would split the name into
    // directories. Repeated placeholders are filled too.
    EXPECT_EQ(getRealDateiName("/dl/<name>/<date>/x-<date>", "page", 0, day), "/dl/page/12-13-00/x-12-13-00");
    EXPECT_EQ(getRealDateiName("/dl/<date>", "", -1, day), "/dl/12-12-00");
    // The third argument shifts the date by days: 13 December plus 19 crosses the year's end and
    // lands on 1 January 2001.
    EXPECT_EQ(getRealDateiName("/dl/<date>", "", 19, day), "/dl/01-01-01");
    // Without a name to insert, the placeholder stays as it stands.
    EXPECT_EQ(getRealDateiName("/dl/<name>.htm", "", 0, day), "/dl/<name>.htm");
    // Inserted text is not searched again, so a name that itself contains "<name>" is not expanded
    // a second time.
    EXPECT_EQ(getRealDateiName("/dl/<name>", "<name>x", 0, day), "/dl/<name>x");
    std::string timed = getRealDateiName("/dl/<time>", "", 0, day);
    EXPECT_EQ(timed, "/dl/12-00-00");
}

TEST(UrlNamesTest, PlaceholdersOfTodayByDefault) {
    std::string today = getRealDateiName("<date>", "", 0);
    // Leaving the time out must mean the same as passing the current time.
    EXPECT_EQ(today, getRealDateiName("<date>", "", 0, std::time(nullptr)));
    EXPECT_EQ(today.find('/'), std::string::npos);
}

TEST(UrlNamesTest, LastExistingDatedCopyLooksBack30DaysButNot31) {
    test::TempDir dir;
    std::time_t now = Noon(2001, 3, 15);
    std::string pattern = dir.dir() + "<name>-<date>.htm";
    EXPECT_EQ(getLastExistingDateiName(pattern, "news", now), "");

    std::string old31 = getRealDateiName(pattern, "news", -31, now);
    // The temporary directory takes names relative to itself, so the full path is cut down to its
    // file name.
    dir.Write(fs::path(old31).filename().string(), "x");
    EXPECT_EQ(getLastExistingDateiName(pattern, "news", now), "");

    std::string old30 = getRealDateiName(pattern, "news", -30, now);
    dir.Write(fs::path(old30).filename().string(), "x");
    // Thirty days before 15 March 2001 is 13 February, as that February has 28 days: 15 days back
    // to 28 February, then 15 more.
    EXPECT_EQ(old30, dir.dir() + "news-02-13-01.htm");
    EXPECT_EQ(getLastExistingDateiName(pattern, "news", now), old30);

    std::string old2 = getRealDateiName(pattern, "news", -2, now);
    dir.Write(fs::path(old2).filename().string(), "x");
    // Copies 2, 30 and 31 days old now exist together, and the most recent one wins.
    EXPECT_EQ(getLastExistingDateiName(pattern, "news", now), old2);
}

// The trailing slash marks a directory target. With the flag set, the date becomes one more
// directory below it, again ending in a slash; a file target is unchanged even with the flag.
TEST(UrlNamesTest, DateDirectoryOnlyForDirectoryTargetsWithTheFlag) {
    std::time_t day = Noon(2000, 12, 13);
    EXPECT_EQ(DateDirTarget("/dl/imp/", true, day), "/dl/imp/12-13-00/");
    EXPECT_EQ(DateDirTarget("/dl/imp/", false, day), "/dl/imp/");
    EXPECT_EQ(DateDirTarget("/dl/imp/x.htm", true, day), "/dl/imp/x.htm");
}

TEST(UrlNamesTest, SaveNameOfAReceivedDocument) {
    test::TempDir dir;
    std::time_t day = Noon(2000, 12, 13);
    // The query is no part of the file name.
    EXPECT_EQ(SaveNameOfDocument(dir.dir(), "x.htm?a=1", false, day), dir.dir() + "x.htm");
    EXPECT_EQ(SaveNameOfDocument(dir.dir(), "", false, day), dir.dir() + "document.htm");
    // ".." would name the parent directory, so it gets the same fallback name as an empty one.
    EXPECT_EQ(SaveNameOfDocument(dir.dir(), "..", false, day), dir.dir() + "document.htm");
    EXPECT_EQ(SaveNameOfDocument(dir.dir() + "<date>-<name>", "a.htm", false, day),
              dir.dir() + "12-13-00-a.htm");

    dir.Write("x.htm", "1");
    dir.Write("x-00001.htm", "2");
    // The first free number is taken: "x.htm" and "x-00001.htm" exist, so the result is
    // "x-00002.htm".
    EXPECT_EQ(SaveNameOfDocument(dir.dir(), "x.htm", false, day), dir.dir() + "x-00002.htm");
    EXPECT_EQ(SaveNameOfDocument(dir.dir(), "x.htm", true, day), dir.dir() + "x.htm");
    // A target that already names a file takes precedence over the document's own name, and is
    // numbered in the same way.
    EXPECT_EQ(SaveNameOfDocument(dir.dir() + "x.htm", "other.htm", false, day), dir.dir() + "x-00002.htm");
    // A name claimed by a document not on disk yet is passed over like one on disk, but not when
    // overwriting.
    auto saving = [&](const std::string& name) { return name == dir.dir() + "x-00002.htm"; };
    EXPECT_EQ(SaveNameOfDocument(dir.dir(), "x.htm", false, day, saving), dir.dir() + "x-00003.htm");
    EXPECT_EQ(SaveNameOfDocument(dir.dir(), "x.htm", true, day, saving), dir.dir() + "x.htm");
}

// Comparing text prefixes is not enough here: links have to be followed and parent steps resolved,
// even for paths whose last parts do not exist yet.
TEST(UrlNamesTest, InsideDirectoryAfterNormalisation) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "dl" / "sub");
    fs::create_directories(dir.path() / "dl-other");
    fs::create_symlink(dir.path() / "dl-other", dir.path() / "dl" / "escape");
    std::string dl = dir.dir() + "dl/";
    // The strings with a NUL give their length explicitly, because a plain literal would end at
    // that byte. The literal with the control character is split in two so that the following "b"
    // is not read as another hex digit of the escape.
    struct {
        std::string path;
        bool inside;
    } cases[] = {
        {dl + "a.htm", true},
        {dl + "new/deeper/a.htm", true},
        {dl + "sub/../a.htm", true},
        {dl, true},
        {dl + "../a.htm", false},
        {dl + "sub/../../dl-other/a.htm", false},
        {dir.dir() + "dl-other/a.htm", false},  // shares the prefix "dl" as text only
        {dl + "escape/a.htm", false},           // a link that leads out
        {dl + "/escape/a.htm", false},
        {dl + "sub//../escape/a.htm", false},
        {dl + "./escape/a.htm", false},
        {dl + "/sub/a.htm", true},
        {"/etc/passwd", false},
        {"../x", false},
        {"x/y.htm", true},  // relative paths count from the directory
        // The system call sees a path only up to a NUL: checked whole, these would pass and lead out.
        {dl + std::string("../outside\0/../dl/x.html", 24), false},
        {std::string("a/..\0", 5), false},
        {dl + std::string("a\0.gif", 6), false},
        {dl + "a\x01"
              "b/x.htm",
         false},
    };
    // The directory is named with its trailing separator or without.
    for (const std::string& home : {dl, dl.substr(0, dl.size() - 1)})
        for (const auto& c : cases)
            EXPECT_EQ(IsInsideDirectory(c.path, home), c.inside) << c.path << " in " << home;
}

TEST(UrlNamesTest, DirectoriesAreCreatedOrTheUserIsTold) {
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(forcedirectoriesPLUS(dir.dir() + "a/b/c/", prompter, 'e'));
    EXPECT_TRUE(fs::is_directory(dir.path() / "a/b/c"));
    EXPECT_TRUE(prompter.asked.empty());

    // A regular file stands where a directory is needed, so creation fails whatever the
    // permissions are.
    dir.Write("file", "x");
    prompter.defaultAnswer = mrOk;
    std::string blocked = dir.dir() + "file/sub";
    EXPECT_FALSE(forcedirectoriesPLUS(blocked, prompter, 'e'));
    // Stops the test here if nothing was asked, since the next check reads the first element.
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text,
              "Directory\r\n'" + blocked + "'\r\ncould not be created! Aborting process!");
    // The last argument selects the language of the message: 'e' for English, 'g' for German.
    EXPECT_FALSE(forcedirectoriesPLUS(blocked, prompter, 'g'));
    EXPECT_EQ(prompter.asked[1].text, "Das Verzeichnis\r\n'" + blocked +
                                          "'\r\nkonnte nicht erstellt werden! Der Vorgang wird abgebrochen!");
}

TEST(UrlNamesTest, SameFileGivesTheSameShortName) {
    test::TempDir dir;
    dir.Write("a/x.htm", "12345");
    // Two spellings of one existing file must give equal names, so that they can be compared as
    // text.
    EXPECT_EQ(ShortFilename(dir.dir() + "a/../a/x.htm"), ShortFilename(dir.dir() + "a/x.htm"));
    EXPECT_NE(ShortFilename(dir.dir() + "a/y.htm"), ShortFilename(dir.dir() + "a/x.htm"));
    EXPECT_EQ(sizeOfFile(dir.dir() + "a/x.htm"), 5);
    EXPECT_EQ(sizeOfFile(dir.dir() + "a/missing"), -1);
    // A directory reports -1 just like a missing file, so a result of 0 or more belongs to a
    // regular file.
    EXPECT_EQ(sizeOfFile(dir.dir() + "a"), -1);
}

}  // namespace
}  // namespace tramel
