/*
 * Checks the text search that shifts entries between the available and the selected tree of an
 * ExportSelection, and the lookup that turns a dropped link into an entry. The fixture fills the
 * selection from quoted lists and writes no import files, so the expected results follow from the
 * trees and the paths. Each search changes the shared selection, and a later search in the same
 * test works on what the earlier one left.
 */
#include "files/ExportTools.h"

#include <gtest/gtest.h>

#include "files/FilesRig.h"

namespace tramel {
namespace {

class ExportToolsTest : public testing::Test, protected test::FilesRig {
protected:
    ExportToolsTest() {
        // A line names its root first and then the children: the first one gives day2 the children
        // Site2/a.htm and News/n.htm.
        selection.Fill(downloadDir,
                       {"\"day2\";\"Site2/a.htm\";\"News/n.htm\"",
                        "\"day1\";\"Site-00001/index.html\";\"Site/index.html\";\"Other/o.htm\""},
                       {});
    }
    DroppedLink Link(const std::string& relative, const std::string& title) const {
        return {"file://" + downloadDir + relative, title, ""};
    }
    ExportSelection selection;
};

TEST_F(ExportToolsTest, TheSearchMovesEveryEntryHoldingTheTextWithoutRegardToCase) {
    ASSERT_TRUE(SearchAndMove(selection, {SearchSide::Available, "site", "", ExportAction::Move}));
    EXPECT_TRUE(selection.Selected().Has({"day2", "Site2/a.htm"}));
    EXPECT_TRUE(selection.Selected().Has({"day1", "Site/index.html"}));
    EXPECT_TRUE(selection.Selected().Has({"day1", "Site-00001/index.html"}));
    EXPECT_FALSE(selection.Available().Has({"day1", "Site/index.html"}));
    EXPECT_TRUE(selection.Available().Has({"day2", "News/n.htm"}));

    // The action is left to its default, and the entry ends up back in the available tree.
    // Site2/a.htm was the one child of day2 on the selected side, so the root must vanish with it.
    ASSERT_TRUE(SearchAndMove(selection, {SearchSide::Selected, "SITE2", ""}));
    EXPECT_FALSE(selection.Selected().Has({"day2", ""}));
    EXPECT_TRUE(selection.Available().Has({"day2", "Site2/a.htm"}));
}

TEST_F(ExportToolsTest, OnlySelectedSearchesTheChildrenOfOneRoot) {
    ASSERT_TRUE(SearchAndMove(selection, {SearchSide::Available, "site", "day1", ExportAction::Copy}));
    EXPECT_FALSE(selection.Selected().Has({"day2", ""}));
    // Two of the three day1 children hold "site"; Other/o.htm stays behind.
    EXPECT_EQ(selection.Selected().Find("day1")->children.size(), 2u);
}

TEST_F(ExportToolsTest, AnEmptyTreeIsReported) {
    EXPECT_FALSE(SearchAndMove(selection, {SearchSide::Selected, "x", ""}));
}

TEST_F(ExportToolsTest, ADroppedIndexLinkStandsForItsImportOrDay) {
    // Path and title must agree: day1/Site/index.html with "another title" gives nothing, while a
    // counter such as " (2)" after the directory name is tolerated. With an empty address the
    // shortcut's path decides instead.
    const struct {
        DroppedLink link;
        std::optional<EntryRef> entry;
    } cases[] = {
        {Link("day1/Site/index.html", "Site"), EntryRef{"day1", "Site/index.html"}},
        {Link("day1/Site-00001/index.html", "Site-00001 (2)"), EntryRef{"day1", "Site-00001/index.html"}},
        {Link("day1/report.htm", "day1"), EntryRef{"day1", ""}},
        {Link("day1/Site/index.html", "another title"), std::nullopt},
        {Link("day1/Missing/x.htm", "Missing"), std::nullopt},
        {Link("day1/Site/index.html-links/p.htm", "Site"), std::nullopt},
        {{"file://" + tmp.dir() + "elsewhere/day1/Site/index.html", "Site", ""}, std::nullopt},
        {{"http://h/page.htm", "Site", downloadDir + "day2/News/Tramel.url"}, std::nullopt},
        {{"", "News", downloadDir + "day2/News/Tramel.url"}, EntryRef{"day2", "News/n.htm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.url + " " + c.link.title);
        const std::optional<EntryRef> entry = DroppedEntry(c.link, downloadDir, selection.Available());
        // This has to stop the test on a mismatch, because the block below reads c.entry whenever
        // entry is set.
        ASSERT_EQ(entry.has_value(), c.entry.has_value());
        if (entry) {
            EXPECT_EQ(entry->root + "|" + entry->child, c.entry->root + "|" + c.entry->child);
        }
    }
}

}  // namespace
}  // namespace tramel
