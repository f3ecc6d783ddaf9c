/*
 * Feeds hand-made pages, stylesheets and other documents to a LinkFollower and checks three
 * results: the text saved on disk, the entries put on the work lists, and the callbacks and
 * counters. A temporary directory, an immediate writer and canned answers for the frame and login
 * questions keep each run free of network and dialogs. A queued entry is turned back into a
 * received document to play the next step of an import, with the link table that entry carries.
 * Such chains need one follower for all their pages, because building a new one drops whatever the
 * old one held. Two helpers, the file type comparison and the queueing of links, are also checked
 * alone with tables of cases.
 */
#include "pages/import/LinkFollower.h"

#include <gtest/gtest.h>

#include <deque>

#include "config/Configuration.h"
#include "engine/LinkEntry.h"
#include "engine/LocalFiles.h"
#include "engine/Logins.h"
#include "engine/ReportBookkeeping.h"
#include "pages/import/FollowQueue.h"
#include "pages/import/FrameSelection.h"
#include "pages/links/CompareFileTypes.h"
#include "pages/links/PlaceholderInfo.h"
#include "platform/Offload.h"
#include "support/ImmediateWriter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

using test::TempDir;

// Stands in for the frame question by returning a preset string. The tests set it to a frame's src
// exactly as the page writes it, to kFrameAborted to stop, or to an empty string to take the whole
// frameset.
class FixedChooser : public FrameChooser {
public:
    std::string answer;
    int shown = 0;
    std::string ChooseFrame(const FramePanel&, const std::string&) override {
        ++shown;
        return answer;
    }
};

// Answers each login question with the same user and password and records the server asked about,
// so the length of the list tells how often the user would have been disturbed.
class CountingAsker : public LoginAsker {
public:
    std::vector<std::string> servers;
    std::optional<Login> AskLogin(const std::string& server, const Login&) override {
        servers.push_back(server);
        return Login{"ann", "secret"};
    }
};

// Copies the work list into a vector, so a test can index the entries as they were at that moment
// while later calls go on changing the list.
std::vector<TLinkEntry> Parsed(const std::deque<TLinkEntry>& list) {
    return {list.begin(), list.end()};
}

// Shared setup of the follower tests. A test that needs another setting changes config before it
// calls Follower(), since that call hands config to the new object.
class LinkFollowerTest : public ::testing::Test {
protected:
    LinkFollowerTest() {
        // These values are the baseline of the expected results below; tests that need a file type
        // rule or one copy per address add that setting themselves.
        config.ZeroLevelHTMLs = true;
        config.LoadThumbs = true;
        config.AviodCgiBin = true;
        config.Overwrite = true;
    }

    // Builds a new follower at each call, destroying the one before. Tests that pass several pages
    // through one import call this once and then go through `follower->`, as a second call would
    // lose what the follower holds about the earlier pages.
    LinkFollower& Follower() {
        // The values are matched to the context by position, so a field inserted in the middle of
        // it must be inserted here and in the offload test too. The last two callbacks only count
        // their calls.
        follower.emplace(FollowerContext{config,
                                         writer,
                                         lists,
                                         reports,
                                         tmp.dir(),
                                         'e',
                                         chooser,
                                         logins,
                                         {},
                                         [this] { ++titles; },
                                         [this] { ++loads; }});
        return *follower;
    }

    // A page of http://h/site/ received for an entry of `level`, saved as site/`name`.
    TDownload Received(const std::string& name, int level) {
        // The address and the saved path are both made from the name. For a name such as
        // "index.html-links/a.html" that gives an address no server page has here, so those tests
        // replace URL afterwards; relative links are resolved against URL, not against the saved
        // path.
        TDownload entry;
        entry.URL = "http://h/site/" + name;
        entry.target = tmp.dir() + "site/" + name;
        entry.level = level;
        entry.thumbnails = true;
        entry.overwrite = true;
        return entry;
    }
    // Relies on tmp.dir() ending in a separator, since "site/" is appended directly. Site("")
    // gives the folder itself with its closing slash.
    std::string Site(const std::string& path) const { return tmp.dir() + "site/" + path; }

    TempDir tmp;
    test::ImmediateWriter writer;
    TConfiguration config;
    WorkLists lists;
    ReportBookkeeping reports;
    FixedChooser chooser;
    CountingAsker asker;
    // Declared after the asker it is built with; members are initialised in this order.
    Logins logins{asker};
    // Comes after the objects handed to it, so it is destroyed before them.
    std::optional<LinkFollower> follower;
    int titles = 0, loads = 0;
};

// The pattern list is split at ";", each part loses its asterisks, and what remains is searched
// for in the lower-cased name. So "*.mp*" becomes ".mp", which is found in "clip.mpg", while "*.*"
// becomes ".", which "readme" lacks. An empty list, or one that starts with an empty part, matches
// nothing.
TEST(CompareFileTypes, MatchesPartsWithoutWildcardsAnywhereInTheName) {
    struct Case {
        const char* name;
        const char* types;
        bool match;
    } cases[] = {
        {"photo.jpeg", "*.jp;*.gif", true},  // ".jp" is part of ".jpeg"
        {"PHOTO.GIF", "*.jp;*.gif", true},   // both sides lower-cased
        {"photo.png", "*.JP;*.GIF", false},
        {"a.gif", "*.jpg;;*.gif", false},  // the parts end at the first empty one
        {"a.gif", "", false},
        {"a.gif", ";*.gif", false},
        {"clip.mpg", "*.mp*", true},  // every "*" goes, not only the leading one
        {"readme", "*.*", false},     // "." is left of "*.*"
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareFileTypes(c.name, c.types), c.match) << c.name << " / " << c.types;
}

// A link normally gets the page's level minus one, and one marked "k" keeps the page's level. The
// entry goes to the head with the table if that level is 0 or more and, on a start page, its local
// name also looks like a page. So a picture on a level 1 page gets 0 either way, but a start page
// puts it at the end.
TEST(FollowQueue, LevelAndPlaceOfEachQueuedLink) {
    struct Case {
        int level;         // of the page
        bool inlineFrame;  // the link is marked "k"
        bool startPage;    // only page-like local names lead further
        const char* save;  // the link's local name
        int entryLevel;
        bool atHead;  // and with the table
    } cases[] = {
        {2, false, false, "i-links/x.html", 1, true},   {1, false, false, "i-img/p.gif", 0, true},
        {0, false, false, "i-img/p.gif", -1, false},    {0, true, false, "i-links/f.html", 0, true},
        {-1, true, false, "i-links/f.html", -1, false}, {1, false, true, "i-img/p.gif", 0, false},
        {1, false, true, "i-links/x.htm", 0, true},     {1, false, true, "i-links/search", 0, true},
        {0, false, true, "i-links/x.html", -1, false},  {1, true, true, "i-links/f.html", 1, true},
    };
    TempDir tmp;
    test::ImmediateWriter writer;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.save);
        // The three columns run in parallel: local name, text in the page, address. The second row
        // is the page's own entry, which is not queued. The "k" is a mark in front of the address
        // and is gone from the queued entry.
        LinkTable table{
            {c.save, "i"}, {"x", "Z"}, {std::string(c.inlineFrame ? "k" : "") + "http://h/x", "http://h/i"}};
        WorkLists lists;
        // An entry that is already waiting makes head and end distinguishable: the new link lands
        // at index 0 or at index 1. It is put into the list directly, and the work count of 1
        // checked below covers the new link only.
        lists.liste = {ParseLinkEntry("http://h/waiting")};
        QueueLinks(table, "http://h/i", tmp.path(), {.level = c.level, .pageNamesOnly = c.startPage}, lists,
                   'e', writer);
        ASSERT_EQ(lists.liste.size(), 2u);
        const TLinkEntry& entry = lists.liste[c.atHead ? 0 : 1];
        EXPECT_EQ(entry.address, "http://h/x");
        EXPECT_EQ(entry.level, c.entryLevel);
        // Place and table go together: the entries that may lead further are the ones that need
        // the table to recognise links already saved.
        EXPECT_EQ(entry.linkTable != nullptr, c.atHead);
        EXPECT_EQ(lists.WorkCount(), 1);
    }
}

// At level 0 the three kinds of link part ways: the anchor would fall to -1 and gets a
// placeholder, the picture is loaded at -1 as part of the page, and the inline frame stays at 0.
TEST_F(LinkFollowerTest, LevelZeroLoadsInlineFilesAndWritesPlaceholdersForLinks) {
    const std::string page =
        "<html><body><a href=\"a.html\">A</a><img src=\"pic.gif\"><iframe src=\"in.html\"></iframe>"
        "</body></html>";
    Follower().checkfollowinglinks(page, Received("index.html", 0), {});

    EXPECT_EQ(tmp.Read("site/index.html"),
              "<html><body><a href=\"index.html-links/a.html\">A</a><img src=\"index.html-img/pic.gif\">"
              "<iframe src=\"index.html-links/in.html\"></iframe></body></html>");
    // The placeholder is a local page that leads on to the real address, so the rewritten link in
    // the saved page does not end nowhere.
    EXPECT_NE(tmp.Read("site/index.html-links/a.html").find("<A HREF=\"http://h/site/a.html\" >"),
              std::string::npos);
    const std::vector<TLinkEntry> queued = Parsed(lists.liste);
    ASSERT_EQ(queued.size(), 2u);
    // The inline frame may lead further: at the head, one level beyond the links, with the table.
    EXPECT_EQ(queued[0].address, "http://h/site/in.html");
    EXPECT_EQ(queued[0].level, 0);
    ASSERT_TRUE(queued[0].linkTable);
    // The order is not that of the page, where the anchor stands first: here the frame precedes
    // the picture and the picture precedes the anchor. The "o" marks the link that got a
    // placeholder, and the page's own address closes the table.
    EXPECT_EQ(queued[0].linkTable->loadinglinks,
              (std::vector<std::string>{"http://h/site/in.html", "http://h/site/pic.gif",
                                        "ohttp://h/site/a.html", "http://h/site/index.html"}));
    // The picture leads nowhere: at the end, without the table. The whole line pins the format.
    EXPECT_EQ(WriteLinkEntry(lists.liste[1]), "\"http://h/site/pic.gif\";\"http://h/site/index.html\";;\"" +
                                                  Site("index.html-img/pic.gif") + "\";0;1;0;;-1;1");
    EXPECT_EQ(lists.WorkCount(), 3) << "two entries and the placeholder";
    EXPECT_EQ(lists.FinishedCount(), 1) << "the placeholder is done already";
    // Only a lower bound, so the number of title updates may change without breaking this test.
    EXPECT_GE(titles, 1);
}

// A stylesheet (even one whose text mentions "html") is read as a stylesheet: its files go to its own
// "-img/" folder and its urls lead there from the stylesheet's place.
TEST_F(LinkFollowerTest, StylesheetLeadsToItsOwnFiles) {
    // Holds two references to load and two that must stay as they are: a url inside a comment and
    // a data: url. The picture stands before the import, yet the import is expected first in the
    // list.
    const std::string css =
        "html{background:url(../img/bg.png)} @import 'more.css'; /* url(no.png) */ "
        "a{b:url(data:image/png;base64,AA)}";
    TDownload entry = Received("index.html-img/main.css", -1);
    entry.URL = "http://h/site/css/main.css";
    Follower().checkfollowinglinks(css, entry, {});

    // Rewritten references are put in double quotes whether they came bare or in single quotes;
    // the rest of the text is kept character for character.
    EXPECT_EQ(
        tmp.Read("site/index.html-img/main.css"),
        "html{background:url(\"main.css-img/bg.png\")} @import \"main.css-img/more.css\"; /* url(no.png) */ "
        "a{b:url(data:image/png;base64,AA)}");
    const std::vector<TLinkEntry> queued = Parsed(lists.liste);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].address, "http://h/site/css/more.css");
    EXPECT_EQ(queued[0].target, Site("index.html-img/main.css-img/more.css"));
    // Imports go down one level like links do, here from -1 to -2, although the level is already
    // negative. That falling number is what lets an @import chain come to an end, as the next test
    // shows at -7.
    EXPECT_EQ(queued[0].level, -2);
    // Below level 0 no table travels along; the stylesheet finds its files without one.
    EXPECT_FALSE(queued[0].linkTable);
    EXPECT_EQ(queued[1].address, "http://h/site/img/bg.png");
    EXPECT_EQ(queued[1].target, Site("index.html-img/main.css-img/bg.png"));
    EXPECT_EQ(queued[1].referer, "http://h/site/css/main.css");
}

// Without thumbnails, and at the end of an @import chain, a stylesheet is saved as it came.
TEST_F(LinkFollowerTest, StylesheetSavedAsItCameWhereItsFilesAreNotLoaded) {
    const std::string css = "a{b:url(bg.png)}";
    // Each pair isolates one cause: thumbnails off at a level that would otherwise load the files,
    // then thumbnails on at the level where the chain stops.
    for (const auto& [thumbnails, level] : {std::pair{false, -1}, std::pair{true, -7}}) {
        lists = {};
        TDownload entry = Received("s.css", level);
        entry.thumbnails = thumbnails;
        Follower().checkfollowinglinks(css, entry, {});
        EXPECT_EQ(tmp.Read("site/s.css"), css);
        EXPECT_TRUE(lists.liste.empty()) << level;
    }
}

// The page has level 2, so its picture gets level 1 and carries the table like the linked pages
// do. At level 0 the picture would get -1 and no table, and the loop over all children would fail.
TEST_F(LinkFollowerTest, EveryChildThatMayLeadFurtherHoldsThePagesOneTable) {
    std::string page = "<html>";
    for (int i = 0; i < 30; ++i)
        page += "<a href=\"p" + std::to_string(i) + ".html\">p</a><img src=\"i.gif\">";
    Follower().checkfollowinglinks(page + "</html>", Received("index.html", 2), {});
    const std::vector<TLinkEntry> queued = Parsed(lists.liste);
    // 30 different pages and one picture: the page shows i.gif 30 times, but it is listed and
    // queued once.
    ASSERT_EQ(queued.size(), 31u);
    ASSERT_TRUE(queued[0].linkTable);
    EXPECT_EQ(queued[0].linkTable->savelinks.size(), 32u) << "30 pages, the picture, the page itself";
    for (const TLinkEntry& child : queued) EXPECT_EQ(child.linkTable, queued[0].linkTable) << child.address;
}

// Which "Z" items were link texts of a page is known only while the page is processed: the table its
// children share leaves that out, as the table a child reads back from todo.lst does.
TEST_F(LinkFollowerTest, TheSharedTableKnowsNoLinkTextsOfThePage) {
    // The link text is "Z" on purpose, the same string that marks the page's own entry in the
    // table, so the two cannot be told apart by the text alone.
    Follower().checkfollowinglinks("<html><a href=\"Z\">z</a><a href=\"p.html\">p</a></html>",
                                   Received("index.html", 2), {});
    const std::vector<TLinkEntry> queued = Parsed(lists.liste);
    ASSERT_EQ(queued.size(), 2u);
    ASSERT_TRUE(queued[0].linkTable);
    // One "Z" is the link and the other the page's own entry. Once the page is processed the
    // shared table keeps no record of which is which.
    EXPECT_EQ(queued[0].linkTable->pagelinks, (std::vector<std::string>{"p.html", "Z", "Z"}));
    EXPECT_TRUE(queued[0].linkTable->textsLikeNoText.empty());
    EXPECT_EQ(ParseLinkEntry(WriteLinkEntry(queued[0])), queued[0]);
}

TEST_F(LinkFollowerTest, TypeRuleHoldsBelowLevelTwoOnly) {
    config.SelectedPatterns = "*.jpg";
    const std::string page = "<html><a href=\"big.jpg\">b</a> <a href=\"other.html\">o</a></html>";
    Follower().checkfollowinglinks(page, Received("index.html", 1), {});
    std::vector<TLinkEntry> queued = Parsed(lists.liste);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].address, "http://h/site/big.jpg");
    EXPECT_EQ(queued[0].level, 0);
    EXPECT_TRUE(std::filesystem::exists(Site("index.html-links/other.html"))) << "placeholder";

    // Both the lists and the follower start afresh, so the second reading is not led to the copies
    // the first one queued.
    lists = {};
    Follower().checkfollowinglinks(page, Received("index.html", 2), {});
    queued = Parsed(lists.liste);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].address, "http://h/site/big.jpg") << "page order at the head of the list";
    EXPECT_EQ(queued[1].address, "http://h/site/other.html");
    EXPECT_EQ(queued[1].level, 1);
    EXPECT_EQ(queued[1].target, Site("index.html-links/other.html"));
}

// Inline frames stand between ordinary links so that the level must be decided for each link and
// not carried from one to the next. From a level 1 page the links get 0, while iframe and layer
// keep 1.
TEST_F(LinkFollowerTest, InlineFramesKeepTheLevelWhereverTheyStand) {
    const std::string page =
        "<html><a href=\"x1.html\">1</a><iframe src=\"f.html\"></iframe><layer src=\"l.html\"></layer>"
        "<a href=\"x2.html\">2</a></html>";
    Follower().checkfollowinglinks(page, Received("index.html", 1), {});
    std::map<std::string, int> levels;
    // Collected by address because the order in the list is not the point here.
    for (const TLinkEntry& entry : Parsed(lists.liste)) levels[entry.address] = entry.level;
    EXPECT_EQ(levels, (std::map<std::string, int>{{"http://h/site/x1.html", 0},
                                                  {"http://h/site/f.html", 1},
                                                  {"http://h/site/l.html", 1},
                                                  {"http://h/site/x2.html", 0}}));
}

// Frames are not inline frames and would get -1 from a level 0 page, which would leave a frameset
// without scanned content. Reading the frameset as level 1 gives its frames 0, and with that the
// table.
TEST_F(LinkFollowerTest, FramesetWithNoLevelLeftIsReadOneLevelDeeper) {
    const std::string page =
        "<html>\r\n<frameset cols=\"50%,50%\">\r\n<frame src=\"left.html\">\r\n<frame src=\"right.html\">\r\n"
        "</frameset></html>";
    Follower().checkfollowinglinks(page, Received("index.html", 0), {});
    const std::vector<TLinkEntry> queued = Parsed(lists.liste);
    ASSERT_EQ(queued.size(), 2u);
    for (const TLinkEntry& frame : queued) {
        EXPECT_EQ(frame.level, 0) << frame.address;
        EXPECT_TRUE(frame.linkTable) << "a frame's page is scanned and may have pictures";
    }
    EXPECT_EQ(queued[0].address, "http://h/site/left.html");
}

TEST_F(LinkFollowerTest, LinksSavedByAncestorsLeadThereAndAreNotQueuedAgain) {
    // The parent index.html saved b.html beside this page and is itself one directory up.
    LinkTable inherited{{"index.html-links/b.html", "index.html"},
                        {"b.html", "Z"},
                        {"http://h/site/b.html", "http://h/site/index.html"}};
    // The page is saved one folder below its parent, but its address stays in /site/, so "b.html"
    // resolves to the address the inherited table knows.
    TDownload entry = Received("index.html-links/a.html", 1);
    entry.URL = "http://h/site/a.html";
    const std::string page =
        "<html><a href=\"b.html\">b</a><a href=\"index.html\">up</a><a href=\"c.html\">c</a></html>";
    Follower().checkfollowinglinks(page, entry, inherited);
    // Inherited names are relative to site/ while this page lies in site/index.html-links/, so
    // each gains a "../". The link to b.html goes up and down again instead of being shortened to
    // "b.html". Only c.html, which the table does not know, gets a place under the page's own
    // folder.
    EXPECT_EQ(tmp.Read("site/index.html-links/a.html"),
              "<html><a href=\"../index.html-links/b.html\">b</a><a href=\"../index.html\">up</a>"
              "<a href=\"a.html-links/c.html\">c</a></html>");
    const std::vector<TLinkEntry> queued = Parsed(lists.liste);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].address, "http://h/site/c.html");
    EXPECT_EQ(queued[0].target, Site("index.html-links/a.html-links/c.html"));
    ASSERT_TRUE(queued[0].linkTable);
    // The table passed on starts with the inherited entry in the form already adapted to this
    // page, so every generation adds its own step to the path.
    EXPECT_EQ(queued[0].linkTable->savelinks.front(), "../index.html-links/b.html");
}

TEST_F(LinkFollowerTest, DocumentThatIsNoPageIsSavedUnchangedAndQueuesNothing) {
    // Contains link markup, so a scan that looked only for tags would queue x.htm and alter the
    // bytes.
    std::string zip = "PK\x03\x04<a href=\"x.htm\">";
    // The zero byte is added as a string of its own, because a literal with a zero inside would be
    // cut off there when turned into a std::string.
    zip += std::string(1, '\0') + "\xff";
    Follower().checkfollowinglinks(zip, Received("pack.zip", 2), {});
    EXPECT_EQ(tmp.Read("site/pack.zip"), zip);
    EXPECT_TRUE(lists.liste.empty());
    // Handling such a document puts the report.htm of its folder on the list of files to delete.
    EXPECT_EQ(reports.DeleteFilesList, std::vector<std::string>{Site("report.htm")});
}

// Whoever handed the document over hears whether it was saved, the reason with a failure.
TEST_F(LinkFollowerTest, TheHandOverHearsWhetherTheDocumentWasSaved) {
    // The page and the plain file are saved in different ways, so a failing write is tried for
    // both.
    struct Case {
        const char* name;
        std::string document;
        bool blocked;  // a folder stands where the file should go
    } cases[] = {
        {"a page", "<html><a href=\"x.htm\">x</a></html>", false},
        {"a page that cannot be written", "<html><a href=\"x.htm\">x</a></html>", true},
        {"a file that cannot be written", "PK\x03\x04 no page", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder that blocked the case before; otherwise every later case would fail to
        // write too.
        std::filesystem::remove_all(tmp.path() / "site");
        // A directory with the file's name makes the write fail on any platform, without touching
        // permissions.
        if (c.blocked) std::filesystem::create_directories(tmp.path() / "site/doc.html");
        std::vector<std::string> heard;
        // The vector is examined as soon as the call returns, which works because the writer is
        // immediate and no offload is set. An empty string reports success; otherwise the text
        // names the file.
        Follower().checkfollowinglinks(c.document, Received("doc.html", 1), {},
                                       [&](const std::string& failure) { heard.push_back(failure); });
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].empty(), !c.blocked) << heard[0];
        if (c.blocked) {
            EXPECT_NE(heard[0].find(tmp.dir() + "site/doc.html"), std::string::npos) << heard[0];
        }
    }
}

// Only links containing "news" may be followed from this entry, which leaves news1.html and
// news2.html. They inherit the text, the flags and the next lower level.
TEST_F(LinkFollowerTest, EntryFlagsTravelWithEveryQueuedLink) {
    TDownload entry = Received("index.html", 2);
    entry.levelExtra = "news";
    entry.overwrite = false;
    entry.thumbnails = false;
    // The date itself is not passed on: the children below carry "1" in its place.
    entry.freshness = Freshness("01.02.03 04:05:06");  // the date of a cached copy
    entry.user = "ann";
    entry.password = "pw";
    const std::string page =
        "<html><a href=\"news1.html\">1</a><a href=\"sport.html\">2</a>"
        "<a href=\"http://other/news2.html\">3</a><img src=\"p.gif\"></html>";
    Follower().checkfollowinglinks(page, entry, {});
    const std::vector<TLinkEntry> queued = Parsed(lists.liste);
    ASSERT_EQ(queued.size(), 2u) << "sport.html lacks the text, p.gif is no thumbnail now";
    for (const TLinkEntry& child : queued) {
        EXPECT_EQ(child.levelExtra, "news");
        EXPECT_EQ(child.level, 1);
        EXPECT_FALSE(child.overwrite);
        EXPECT_FALSE(child.thumbnails);
        EXPECT_EQ(child.freshness, "1");
    }
    // The login is written in front of the address as "user:password|", and only for links on the
    // page's own server; the link to the other host goes out bare.
    EXPECT_EQ(queued[0].address, "ann:pw|http://h/site/news1.html");
    EXPECT_EQ(queued[1].address, "http://other/news2.html") << "the login stays with its server";
}

TEST_F(LinkFollowerTest, CraftedTableNeverLeadsAWriteOutsideThePage) {
    // A table as a crafted list file or todo.lst line could bring it: none of it is the page's own.
    LinkTable crafted{
        {"../../../evil.html", "/tmp/evil.html", "x/../../evil.html", "ok.html"},
        {"a.html", "b.html", "c.html", "Z"},
        {"ohttp://h/a.html", "ohttp://h/b.html", "http://h/c.html", "http://h/site/index.html"}};
    // The page has no links, so any entry or file that turned up could come only from the table.
    // The rows try parent steps, an absolute path and a ".." hidden behind a harmless first
    // folder.
    Follower().checkfollowinglinks("<html>no links</html>", Received("index.html", 2), crafted);
    EXPECT_TRUE(lists.liste.empty());
    EXPECT_FALSE(std::filesystem::exists(tmp.path().parent_path() / "evil.html"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/evil.html"));
    // From site/, "x/../../evil.html" would resolve to this very place: x is cancelled by the
    // first "..", and the second leaves site/.
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "evil.html"));
}

// A placeholder page dropped back onto the program brings the link table it names; a crafted one
// leads nothing outside the page's directory, whether its entries stand in the page or in its list.
TEST_F(LinkFollowerTest, CraftedPlaceholderPageNeverLeadsAWriteOutsideThePage) {
    // An absolute path beside the temporary directory, so that joining names is tested as well as
    // climbing with "..".
    const std::string outside = (tmp.path().parent_path() / "abs-evil.html").string();
    const auto placeholder =
        tmp.Write("site/index.html",
                  "<html><head><meta name=\"TramelURL\" content=\"http://h/site/index.html\">"
                  "<meta name=\"TramelInfo\" content=\"../../evil.html|ohttp://h/a.html\">"
                  "<meta name=\"TramelInfo\" content=\"" +
                      outside + "|ohttp://h/b.html\"></head></html>");
    // The list file next to the page adds two more links, one per line as local name and address.
    // With the two meta entries of the page that makes the four expected below.
    tmp.Write("site/Tramel.lst", "x/../../evil2.html|ohttp://h/c.html\r\n../d.html|http://h/d.html\r\n");
    PlaceholderInfo info = ReadPlaceholderInfo(placeholder);
    ASSERT_EQ(info.links.savelinks.size(), 4u);
    AddLink(info.links, "Z", info.realURL, "index.html");  // the page's own entry ends every table

    // This page does link to addresses from the table, so taking a table name as the place to save
    // would show up as a file or a target outside the folder.
    Follower().checkfollowinglinks(
        "<html><a href=\"http://h/a.html\">a</a><a href=\"http://h/d.html\">d</a><img "
        "src=\"/c.html\"></html>",
        Received("index.html", 2), info.links);
    for (const char* name : {"evil.html", "evil2.html", "d.html"}) {
        EXPECT_FALSE(std::filesystem::exists(tmp.path() / name)) << name;
        EXPECT_FALSE(std::filesystem::exists(tmp.path().parent_path() / name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    // The links the crafted entries stood for are fetched again, below the page.
    const std::vector<TLinkEntry> queued = Parsed(lists.liste);
    ASSERT_EQ(queued.size(), 2u);
    // Checks the target of each entry, not just the files on disk, because nothing has been
    // fetched yet and a wrong target would do its harm only on arrival.
    for (const TLinkEntry& entry : queued)
        EXPECT_TRUE(IsInsideDirectory(entry.target, Site(""))) << entry.target;
}

// The source lies in import/, but its relative links are resolved against the address passed in.
// At start level 1 the links get level 0; those with page-like names go to the head in page order,
// and data.zip goes to the end.
TEST_F(LinkFollowerTest, StartPageQueuesPagesAtTheHeadAndAsksTheLoginOnce) {
    const auto source = tmp.Write("import/in.htm",
                                  "<html><a href=\"one.html\">1</a><a href=\"data.zip\">z</a>"
                                  "<a href=\"two.html\">2</a><a href=\"http://far/x.html\">x</a></html>");
    EXPECT_TRUE(Follower().LoadLocalAndSaveLocal(source, "http://h/site/", Site(""), 1,
                                                 {.usePassword = true, .later = false}));
    // A target that names only a folder gets the file name document.htm, and the folder for its
    // links is named after that.
    EXPECT_NE(tmp.Read("site/document.htm").find("href=\"document.htm-links/one.html\""), std::string::npos);
    const std::vector<TLinkEntry> queued = Parsed(lists.liste);
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(queued[0].address, "ann:secret|http://h/site/one.html");
    EXPECT_EQ(queued[1].address, "ann:secret|http://h/site/two.html");
    EXPECT_EQ(queued[2].address, "http://far/x.html");
    EXPECT_EQ(queued[3].address, "ann:secret|http://h/site/data.zip") << "no page name: at the end";
    EXPECT_FALSE(queued[3].linkTable);
    // Links of a start page carry "0" here, where the links of a page with a date carried "1".
    EXPECT_EQ(queued[0].freshness, "0");
    // Three of the four links belong to this server, yet the question comes once; the far host
    // causes none.
    EXPECT_EQ(asker.servers, std::vector<std::string>{"http://h"});
    EXPECT_EQ(lists.WorkCount(), 4);
    EXPECT_EQ(loads, 1);
}

TEST_F(LinkFollowerTest, StartPageLaterBoxDefersTheLinks) {
    const auto source = tmp.Write("in.htm", "<html><a href=\"one.html\">1</a><img src=\"p.gif\"></html>");
    EXPECT_TRUE(Follower().LoadLocalAndSaveLocal(source, "http://h/site/in.htm", Site("in.htm"), 1,
                                                 {.usePassword = false, .later = true}));
    EXPECT_TRUE(lists.liste.empty());
    ASSERT_EQ(lists.todolist.size(), 2u);
    EXPECT_EQ(lists.todolist[0].address, "http://h/site/one.html");
    EXPECT_EQ(lists.todolist[1].address, "http://h/site/p.gif");
    EXPECT_EQ(lists.TodoCount(), 2);
    EXPECT_EQ(lists.WorkCount(), 0);
    EXPECT_TRUE(asker.servers.empty());
}

TEST_F(LinkFollowerTest, StartPageFramesetFollowsTheChosenFrameOrStops) {
    const std::string frameset =
        "<html>\n<frameset rows=\"20%,*\">\n<frame src=\"top.html\">\n<frame "
        "src=\"../main.asp?a=1&amp;b=2\">\n"
        "</frameset></html>";
    const auto source = tmp.Write("fs.htm", frameset);
    struct Case {
        // The chosen frame gets the start level minus one but not less than 0: 3 gives 2, 1 gives
        // 0, and 0 stays 0.
        int level, frameLevel;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}};
    for (const Case& c : cases) {
        lists = {};
        // The answer repeats the src as the page writes it, entity included; decoding happens
        // after the choice.
        chooser.answer = "../main.asp?a=1&amp;b=2";
        EXPECT_TRUE(
            Follower().LoadLocalAndSaveLocal(source, "http://h/site/fs.htm", Site("fs.htm"), c.level, {}));
        ASSERT_EQ(lists.liste.size(), 1u);
        const TLinkEntry& frame = lists.liste[0];
        EXPECT_EQ(frame.address, "http://h/main.asp?a=1&b=2");
        EXPECT_EQ(frame.referer, "http://h/site/fs.htm");
        EXPECT_EQ(frame.target, Site("fs.htm")) << "the frame takes the frameset's place";
        EXPECT_EQ(frame.level, c.frameLevel) << "start level " << c.level;
        EXPECT_FALSE(frame.linkTable);
        EXPECT_EQ(lists.WorkCount(), 1);
    }
    lists = {};
    // Stopping at the frame question makes the import return false and queue nothing, unlike an
    // empty answer.
    chooser.answer = std::string(kFrameAborted);
    EXPECT_FALSE(Follower().LoadLocalAndSaveLocal(source, "http://h/site/fs.htm", Site("fs.htm"), 1, {}));
    EXPECT_TRUE(lists.liste.empty());

    chooser.answer = "";  // everything: the frameset is saved as a page, its frames scanned
    EXPECT_TRUE(Follower().LoadLocalAndSaveLocal(source, "http://h/site/fs.htm", Site("fs.htm"), 0, {}));
    ASSERT_EQ(lists.liste.size(), 1u) << "the other frame has a query";
    EXPECT_EQ(lists.liste[0].level, 0);
    EXPECT_NE(tmp.Read("site/fs.htm").find("src=\"fs.htm-links/top.html\""), std::string::npos);
}

// An unreadable source is reported by the return value, and loading is not started.
TEST_F(LinkFollowerTest, StartPageThatCannotBeReadIsRefused) {
    EXPECT_FALSE(Follower().LoadLocalAndSaveLocal(tmp.path() / "missing.htm", "http://h/", Site(""), 1, {}));
    EXPECT_EQ(loads, 0);
}

// A queued entry of the run, arrived as a transfer of its document.
TDownload Arrived(const TLinkEntry& queued) {
    // Copies what the chained tests depend on and leaves login, freshness and level text at their
    // defaults. The address is taken as queued, so this suits entries without a login in front.
    TDownload entry;
    entry.URL = queued.address;
    entry.target = queued.target;
    entry.level = queued.level;
    entry.thumbnails = queued.thumbnails;
    entry.overwrite = queued.overwrite;
    entry.linkTable = queued.linkTable;
    return entry;
}

// The entries of the work list for `address`.
std::vector<TLinkEntry> QueuedFor(const WorkLists& lists, const std::string& address) {
    // Compares the whole address, so an entry with a login in front would not be found. Only the
    // work list is searched, not the deferred one, and the placeholders written on the way do not
    // appear in it.
    std::vector<TLinkEntry> found;
    for (const TLinkEntry& entry : lists.liste)
        if (entry.address == address) found.push_back(entry);
    return found;
}

// index.html leads to a.html and b.html, which both show pic.gif and lead to shared.html: whichever
// sibling arrives first queues them, the other leads to that copy. Off, each sibling queues its own.
TEST_F(LinkFollowerTest, EachAddressOnceWhicheverSiblingArrivesFirst) {
    // The form's action is rewritten only, and its entry goes before the links are queued.
    const std::string sibling =
        "<html><a href=\"shared.html\">s</a><img src=\"pic.gif\"><form action=\"send.cgi\"></form></html>";
    // Four rounds: both orders of arrival, each with and without one copy per address. The order
    // shows that the first arrival owns the copy, not the first link in index.html.
    for (bool loadOnce : {true, false}) {
        for (const char* first : {"a", "b"}) {
            SCOPED_TRACE(std::string(first) +
                         (loadOnce ? " first" : " first, each address as often as linked"));
            // Set before Follower() builds the follower for this round.
            config.LoadOnce = loadOnce;
            // Files and lists of the round before must go, or its copies would mix with the new
            // ones.
            std::filesystem::remove_all(tmp.path() / "site");
            lists = WorkLists();
            Follower().checkfollowinglinks("<html><a href=\"a.html\">a</a><a href=\"b.html\">b</a></html>",
                                           Received("index.html", 2), {});
            // The std::string makes this a comparison of contents; two character pointers would be
            // compared as addresses.
            const std::string second = first == std::string("a") ? "b" : "a";
            for (const std::string& name : {std::string(first), second}) {
                const std::vector<TLinkEntry> page = QueuedFor(lists, "http://h/site/" + name + ".html");
                ASSERT_EQ(page.size(), 1u);
                // Uses the existing follower, as the second sibling can be led to the first one's
                // copy only by what was learned from the first page. The inherited table comes
                // from index.html and knows neither shared.html nor pic.gif.
                follower->checkfollowinglinks(sibling, Arrived(page[0]), *page[0].linkTable);
            }
            const std::string formEnd = "\"><form action=\"http://h/site/send.cgi\"></form></html>";
            // Both siblings are saved in index.html-links/, so the same relative path is right
            // from either page.
            const std::string copy = std::string(first) + ".html-links/shared.html";
            const std::string picture = std::string(first) + ".html-img/pic.gif";
            EXPECT_EQ(tmp.Read("site/index.html-links/" + std::string(first) + ".html"),
                      "<html><a href=\"" + copy + "\">s</a><img src=\"" + picture + formEnd);
            const std::vector<TLinkEntry> shared = QueuedFor(lists, "http://h/site/shared.html");
            const std::vector<TLinkEntry> pictures = QueuedFor(lists, "http://h/site/pic.gif");
            if (loadOnce) {
                EXPECT_EQ(tmp.Read("site/index.html-links/" + second + ".html"),
                          "<html><a href=\"" + copy + "\">s</a><img src=\"" + picture + formEnd);
                ASSERT_EQ(shared.size(), 1u);
                EXPECT_EQ(shared[0].target, Site("index.html-links/" + copy));
                ASSERT_EQ(pictures.size(), 1u);
                EXPECT_EQ(pictures[0].target, Site("index.html-links/" + picture));
            } else {
                // Without the setting the second sibling links to its own folders, and each
                // address is queued twice with different targets.
                EXPECT_EQ(tmp.Read("site/index.html-links/" + second + ".html"),
                          "<html><a href=\"" + second + ".html-links/shared.html\">s</a><img src=\"" +
                              second + ".html-img/pic.gif" + formEnd);
                EXPECT_EQ(shared.size(), 2u);
                EXPECT_EQ(pictures.size(), 2u);
            }
        }
    }
}

// Placeholders once per address too: a link with no level left leads to any copy of its address (far.html
// to its parent's, as before), a placeholder or a page queued before; a followed link never leads to a
// placeholder.
TEST_F(LinkFollowerTest, OnePlaceholderPerAddressAndNoFollowedLinkLedToOne) {
    const auto exists = [this](const char* name) { return std::filesystem::exists(tmp.path() / name); };
    Follower().checkfollowinglinks("<html><a href=\"a.html\">a</a><a href=\"far.html\">f</a></html>",
                                   Received("index.html", 1), {});
    const std::vector<TLinkEntry> a = QueuedFor(lists, "http://h/site/a.html");
    const std::vector<TLinkEntry> far = QueuedFor(lists, "http://h/site/far.html");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(far.size(), 1u);
    // a.html arrives with level 0, so neither of its links may be followed. far.html is known from
    // the inherited table and needs nothing new; deep.html is unknown and gets the placeholder.
    follower->checkfollowinglinks("<html><a href=\"far.html\">f</a><a href=\"deep.html\">d</a></html>",
                                  Arrived(a[0]), *a[0].linkTable);
    EXPECT_EQ(tmp.Read("site/index.html-links/a.html"),
              "<html><a href=\"../index.html-links/far.html\">f</a><a "
              "href=\"a.html-links/deep.html\">d</a></html>");
    EXPECT_FALSE(exists("site/index.html-links/a.html-links/far.html"));
    EXPECT_TRUE(exists("site/index.html-links/a.html-links/deep.html"));

    // The table far.html carries was made before deep.html was met, so the link to the placeholder
    // under a.html-links/ must come from what is kept across pages.
    follower->checkfollowinglinks("<html><a href=\"deep.html\">d</a></html>", Arrived(far[0]),
                                  *far[0].linkTable);
    EXPECT_EQ(tmp.Read("site/index.html-links/far.html"),
              "<html><a href=\"a.html-links/deep.html\">d</a></html>");
    EXPECT_FALSE(exists("site/index.html-links/far.html-links/deep.html"));
    EXPECT_EQ(lists.FinishedCount(), 1) << "one placeholder page written";

    // At level 2 the link to deep.html is to be followed, so the existing placeholder does not do:
    // the page is queued once with a place of its own.
    TDownload upper = Received("index.html-links/up.html", 2);
    upper.URL = "http://h/site/up.html";
    follower->checkfollowinglinks("<html><a href=\"deep.html\">d</a></html>", upper, {});
    EXPECT_EQ(tmp.Read("site/index.html-links/up.html"),
              "<html><a href=\"up.html-links/deep.html\">d</a></html>");
    EXPECT_EQ(QueuedFor(lists, "http://h/site/deep.html").size(), 1u);
}

// A page linked from a shallow page (s.html: its links get no level left) and from a deep one (d.html:
// one level left) is fetched once whichever of the two is read first, and its document is read with the
// deeper link's level: its own link to y.html is followed, not given a placeholder. A picture's depth
// does not matter.
TEST_F(LinkFollowerTest, APageLinkedAgainDeeperBeforeItArrivesIsFetchedOnceAndReadDeeper) {
    const std::string page = "<html><a href=\"x.html\">x</a><img src=\"p.gif\"></html>";
    for (const char* first : {"s", "d"}) {
        SCOPED_TRACE(std::string(first) + ".html read first");
        std::filesystem::remove_all(tmp.path() / "site");
        lists = WorkLists();
        // Builds the one follower that reads both linking pages and then x.html in this round.
        Follower();
        const std::string second = first == std::string("s") ? "d" : "s";
        for (const std::string& name : {std::string(first), second}) {
            // s.html at level 1 offers x.html level 0; d.html at level 2 offers it level 1.
            TDownload linking = Received("index.html-links/" + name + ".html", name == "s" ? 1 : 2);
            linking.URL = "http://h/site/" + name + ".html";
            follower->checkfollowinglinks(page, linking, {});
        }
        // The copy lies with whichever page was read first, even if that is the shallow one; a
        // deeper link changes the level, not the place.
        const std::string copy = std::string(first) + ".html-links/x.html";
        const std::string picture = std::string(first) + ".html-img/p.gif";
        for (const char* name : {"s", "d"})
            EXPECT_EQ(tmp.Read(std::string("site/index.html-links/") + name + ".html"),
                      "<html><a href=\"" + copy + "\">x</a><img src=\"" + picture + "\"></html>");
        const std::vector<TLinkEntry> x = QueuedFor(lists, "http://h/site/x.html");
        ASSERT_EQ(x.size(), 1u);
        EXPECT_EQ(QueuedFor(lists, "http://h/site/p.gif").size(), 1u);

        // The entry is taken only after both pages have been read, so the deeper link is known
        // before x.html arrives.
        follower->checkfollowinglinks("<html><a href=\"y.html\">y</a></html>", Arrived(x[0]),
                                      *x[0].linkTable);
        EXPECT_EQ(tmp.Read("site/index.html-links/" + copy),
                  "<html><a href=\"x.html-links/y.html\">y</a></html>");
        const std::vector<TLinkEntry> y = QueuedFor(lists, "http://h/site/y.html");
        ASSERT_EQ(y.size(), 1u) << "followed, not a placeholder";
        // Level 0 for y.html means x.html was read with level 1, the value from d.html. With the 0
        // from s.html the link would have fallen to -1 and become a placeholder.
        EXPECT_EQ(y[0].level, 0);
        EXPECT_EQ(lists.FinishedCount(), 0) << "no placeholder page written";
    }
}

// A page already read with fewer levels than a later link to it would have does not stand for that
// link: the deeper copy is fetched, and later links lead to it.
TEST_F(LinkFollowerTest, APageReadBeforeADeeperLinkIsFetchedAgainForIt) {
    TDownload shallow = Received("index.html-links/s.html", 1);  // its links are queued with level 0
    shallow.URL = "http://h/site/s.html";
    Follower().checkfollowinglinks("<html><a href=\"x.html\">x</a><img src=\"p.gif\"></html>", shallow, {});
    const std::vector<TLinkEntry> x = QueuedFor(lists, "http://h/site/x.html");
    ASSERT_EQ(x.size(), 1u);
    // x.html arrives while only the level 0 link to it is known, so its own links are settled with
    // too few levels.
    follower->checkfollowinglinks("<html>x</html>", Arrived(x[0]), *x[0].linkTable);
    TDownload deep = Received("index.html-links/d.html", 2);
    deep.URL = "http://h/site/d.html";
    // This link offers level 1, more than the 0 the saved copy was read with, so x.html gets a
    // second place under d.html-links/. The picture has no links to follow and is shared with
    // s.html.
    follower->checkfollowinglinks("<html><a href=\"x.html\">x</a><img src=\"p.gif\"></html>", deep, {});
    EXPECT_EQ(tmp.Read("site/index.html-links/d.html"),
              "<html><a href=\"d.html-links/x.html\">x</a><img src=\"s.html-img/p.gif\"></html>");
    TDownload later = Received("index.html-links/l.html", 1);
    later.URL = "http://h/site/l.html";
    // At level 1 this page offers x.html level 0, which both copies could satisfy; the link must
    // go to the deeper one.
    follower->checkfollowinglinks("<html><a href=\"x.html\">x</a></html>", later, {});
    EXPECT_EQ(tmp.Read("site/index.html-links/l.html"), "<html><a href=\"d.html-links/x.html\">x</a></html>");
    // Two entries, because the test never takes arrived ones off the list: the first copy and the
    // deeper one.
    EXPECT_EQ(QueuedFor(lists, "http://h/site/x.html").size(), 2u);
    EXPECT_EQ(QueuedFor(lists, "http://h/site/p.gif").size(), 1u);
}

// Holds the pieces handed over, for the test to run them in the order it chooses.
class HeldOffload : public Offload {
public:
    // `work` is the job itself and `then` the step that follows it; the two are run one after the
    // other here.
    struct Piece {
        std::function<void()> work, then;
    };
    // Only stores the piece, so nothing happens until the test asks for it.
    void Run(std::function<void()> work, std::function<void()> then) override {
        held.push_back({std::move(work), std::move(then)});
    }
    // Tests for emptiness anew each time, because finishing one piece may hand over another.
    void Flush() override {
        while (!held.empty()) RunPiece(0);
    }
    int Pending() const override { return static_cast<int>(held.size()); }
    // Runs the piece at position i, which must be below Pending(). The piece is moved out and
    // erased first, since running it may add to `held` and so move the elements.
    void RunPiece(size_t i) {
        Piece piece = std::move(held[i]);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
        piece.work();
        piece.then();
    }
    std::vector<Piece> held;
};

// A received page is read and rewritten through the offload: until both are done it counts in work,
// nothing of it is saved and none of its links is queued; the pages of two siblings may be finished in
// either order and still share their one copy of a common link.
TEST_F(LinkFollowerTest, PagesInWorkAreFinishedInEitherOrderWithTheirLinksOnce) {
    const std::string sibling = "<html><a href=\"shared.html\">s</a></html>";
    // The order of finishing decides who owns the common copy, so both orders are played with
    // otherwise equal input.
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "a finished first" : "b finished first");
        std::filesystem::remove_all(tmp.path() / "site");
        lists = WorkLists();
        HeldOffload held;
        int pagesDone = 0;
        // Same positions as in the fixture, continued to the offload and the callback for finished
        // pages. `held` and `pagesDone` live for one round only, so the follower is built anew in
        // each.
        follower.emplace(FollowerContext{config,
                                         writer,
                                         lists,
                                         reports,
                                         tmp.dir(),
                                         'e',
                                         chooser,
                                         logins,
                                         {},
                                         {},
                                         {},
                                         {},
                                         &held,
                                         [&pagesDone] { ++pagesDone; }});
        for (const char* name : {"a", "b"}) {
            TDownload page = Received(std::string("index.html-links/") + name + ".html", 2);
            page.URL = std::string("http://h/site/") + name + ".html";
            follower->checkfollowinglinks(sibling, page, {});
        }
        // Both pages count from the moment they are handed over, before any piece has run.
        EXPECT_EQ(follower->PagesInWork(), 2);
        EXPECT_TRUE(lists.liste.empty());
        EXPECT_FALSE(std::filesystem::exists(tmp.path() / "site/index.html-links/a.html"));
        // Reading, then rewriting: the second page is read while the first waits to be rewritten.
        held.RunPiece(aFirst ? 0 : 1);
        // Starting from "read a, read b", running piece 1 leaves "read a, rewrite b", and piece 0
        // then gives "rewrite b, rewrite a". So b finishes first. With aFirst the same two calls
        // end in "rewrite a, rewrite b".
        held.RunPiece(0);
        EXPECT_EQ(follower->PagesInWork(), 2);
        EXPECT_EQ(pagesDone, 0);
        // Runs the two rewrites in the order prepared above; saving the pages and queueing their
        // links follow from them.
        held.Flush();
        EXPECT_EQ(follower->PagesInWork(), 0);
        EXPECT_EQ(pagesDone, 2);
        // Both pages link to the copy of the one finished first, although the other had been read
        // before either was saved.
        const std::string copy = std::string(aFirst ? "a" : "b") + ".html-links/shared.html";
        for (const char* name : {"a", "b"})
            EXPECT_EQ(tmp.Read(std::string("site/index.html-links/") + name + ".html"),
                      "<html><a href=\"" + copy + "\">s</a></html>");
        const std::vector<TLinkEntry> shared = QueuedFor(lists, "http://h/site/shared.html");
        ASSERT_EQ(shared.size(), 1u);
        EXPECT_EQ(shared[0].target, Site("index.html-links/" + copy));
    }
}

// Work loaded from todo.lst is the first copy of its address in its import: a new import of the same
// pages leads to it and does not queue it again.
TEST_F(LinkFollowerTest, DeferredWorkOfTheImportIsItsFirstCopy) {
    TLinkEntry deferred;
    deferred.address = "http://h/site/a.html";
    deferred.target = Site("index.html-links/a.html");
    // The same level the links of the page below get, so depth gives no reason to fetch the
    // address again.
    deferred.level = 0;
    lists.Resume(deferred);
    TLinkEntry elsewhere = deferred;  // another import's copy of the same address
    // Differs from the first entry in its target alone, which lies under other/ instead of site/;
    // the place on disk is what tells the two imports apart.
    elsewhere.target = tmp.dir() + "other/index.html-links/b.html";
    lists.Resume(elsewhere);
    Follower().checkfollowinglinks("<html><a href=\"a.html\">a</a><a href=\"b.html\">b</a></html>",
                                   Received("index.html", 1), {});
    // The link to a.html leads to the deferred entry's target, not to the one under other/.
    EXPECT_EQ(
        tmp.Read("site/index.html"),
        "<html><a href=\"index.html-links/a.html\">a</a><a href=\"index.html-links/b.html\">b</a></html>");
    EXPECT_EQ(QueuedFor(lists, "http://h/site/a.html").size(), 2u) << "the two deferred entries only";
    // No deferred entry has this address, so the link is queued in the normal way.
    EXPECT_EQ(QueuedFor(lists, "http://h/site/b.html").size(), 1u);
}

}  // namespace
}  // namespace tramel
