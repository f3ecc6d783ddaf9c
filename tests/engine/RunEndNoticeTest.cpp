#include "engine/RunEndNotice.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

TEST(RunEndNoticeTest, CountsInEitherLanguageAndTheStartPageToOpen) {
    struct Case {
        RunEndFacts facts;
        char lang;
        const char *summary, *address, *label;
    };
    const Case cases[] = {
        {{false, 12, 3, "/d/site/index.htm"},
         'e',
         "12 files saved, 3 given up",
         "file:///d/site/index.htm",
         "open the copy"},
        {{false, 1, 0, "/d/a b#/x.htm"},
         'g',
         "1 Datei gespeichert, 0 aufgegeben",
         "file:///d/a%20b%23/x.htm",
         "Kopie öffnen"},
        // Nothing saved, but the user wants to know that everything failed; there is no copy to open.
        {{false, 0, 2, ""}, 'e', "0 files saved, 2 given up", "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<RunEndNotice> notice = RunEndNoticeFor(c.facts, c.lang);
        ASSERT_TRUE(notice) << c.summary;
        EXPECT_EQ(notice->summary, c.summary);
        EXPECT_EQ(notice->body, c.facts.startPage);
        EXPECT_EQ(notice->pageAddress, c.address);
        EXPECT_EQ(notice->actionLabel, c.label);
    }
}

// The user who watches the window sees the end there; a run that did nothing is not worth a word.
TEST(RunEndNoticeTest, NothingWhileTheWindowIsActiveOrTheRunDidNothing) {
    EXPECT_FALSE(RunEndNoticeFor({true, 5, 1, "/d/x.htm"}, 'e'));
    EXPECT_FALSE(RunEndNoticeFor({false, 0, 0, "/d/x.htm"}, 'e'));
}

}  // namespace
}  // namespace tramel
