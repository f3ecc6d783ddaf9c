#include "pages/import/DroppedLinks.h"

#include <gtest/gtest.h>

#include "pages/import/ImportAddress.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

// The first line is the address and the second the title, with line ends of either kind cut off.
// If there is no second line, the address doubles as the title.
TEST(DroppedLinks, BrowserLinksWithAndWithoutTitle) {
    struct Case {
        const char* text;
        std::optional<DroppedLink> link;
    } cases[] = {
        {"http://h/a.htm\nThe page", DroppedLink{"http://h/a.htm", "The page", ""}},
        {"https://h/a.htm\r\nTitle\r\n", DroppedLink{"https://h/a.htm", "Title", ""}},
        {"http://h/a.htm", DroppedLink{"http://h/a.htm", "http://h/a.htm", ""}},
        {"mailto:x@y\nMail", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkOfTitledUrl(c.text), c.link) << c.text;
}

TEST(DroppedLinks, PlainTextAndUriListsTakeTheirFirstAddress) {
    EXPECT_EQ(LinkOfText("  ftp://h/f.zip  \nmore"), (DroppedLink{"ftp://h/f.zip", "ftp://h/f.zip", ""}));
    EXPECT_EQ(LinkOfText("just words"), std::nullopt);
    // The text must begin with the address after trimming; one further on in the line does not
    // count.
    EXPECT_EQ(LinkOfText("--help http://h/"), std::nullopt);
    EXPECT_EQ(LinkOfUriList("# comment\r\nhttp://h/one\r\nhttp://h/two\r\n"),
              (DroppedLink{"http://h/one", "http://h/one", ""}));
    EXPECT_EQ(LinkOfUriList("# only a comment\r\n"), std::nullopt);
}

// A paste without a link still reaches the import with its first line, which the import refuses and says why.
TEST(DroppedLinks, APasteWithoutALinkHandsOnItsFirstLine) {
    EXPECT_EQ(LinkOfPastedText(" htp://x \r\nmore"), (DroppedLink{"htp://x", "htp://x", ""}));
    EXPECT_EQ(LinkOfPastedText(""), (DroppedLink{"", "", ""}));
    // A huge paste is cut just past the longest address: the import still refuses it as too long.
    EXPECT_EQ(LinkOfPastedText("http://h/" + std::string(1 << 20, 'a')).url.size(), kMaxAddressBytes + 1);
}

TEST(DroppedLinks, ShortcutFilesAndImportFolders) {
    test::TempDir tmp;
    // This format has no name entry, so the title comes from the file name without its ending; a
    // desktop file brings its own in Name.
    const auto url = tmp.Write("Holiday pictures.url", "[InternetShortcut]\r\nURL=http://h/pics/\r\n");
    const auto desktop =
        tmp.Write("News.desktop", "[Desktop Entry]\nType=Link\nName=News\nURL=https://h/news\n");
    const auto app = tmp.Write("Editor.desktop", "[Desktop Entry]\nType=Application\nExec=editor\n");
    const auto marker = tmp.Write("old import/Tramel.url", "[InternetShortcut]\r\nURL=http://h/old/\r\n");
    // A folder without a marker file is no link, even though it can be dropped like one.
    tmp.Write("other/readme.txt", "no shortcut here");

    EXPECT_EQ(LinkOfDroppedFile(url), (DroppedLink{"http://h/pics/", "Holiday pictures", url.string()}));
    EXPECT_EQ(LinkOfDroppedFile(desktop), (DroppedLink{"https://h/news", "News", desktop.string()}));
    EXPECT_EQ(LinkOfDroppedFile(app), std::nullopt);
    // The marker names its folder, dropped itself or as the folder.
    const DroppedLink old{"http://h/old/", "old import", marker.string()};
    EXPECT_EQ(LinkOfDroppedFile(marker), old);
    EXPECT_EQ(LinkOfDroppedFile(tmp.path() / "old import"), old);
    // The %20 has to be decoded before the folder is looked up, otherwise "old import" would not
    // be found.
    EXPECT_EQ(LinkOfUriList("file://" + tmp.dir() + "old%20import\r\n"), old);
    EXPECT_EQ(LinkOfDroppedFile(tmp.path() / "other"), std::nullopt);
}

}  // namespace
}  // namespace tramel
