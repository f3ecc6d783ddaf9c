// The given-up count in the run strip and the list it opens.
#include "ui/windows/FailureListWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "engine/RunFailures.h"
#include "ui/windows/RunStrip.h"

namespace tramel {
namespace {

// Two failures with different addresses and reasons. The tests rely on their order: b.gif is list
// row 1 and the second line on the clipboard.
RunFailures TwoFailures() {
    RunFailures failures;
    failures.Add({"http://h/a.htm", "404 Not Found http://h/a.htm", ParseLinkEntry("\"http://h/a.htm\"")});
    failures.Add(
        {"http://h/b.gif", "Timeout was reached http://h/b.gif", ParseLinkEntry("\"http://h/b.gif\"")});
    return failures;
}

TEST(FailureListWindowTest, ListsAddressesAndReasonsInEitherLanguage) {
    struct Case {
        char lang;
        const char *caption, *address, *retry, *copy;
    };
    // Each language gets a new window, so no text can be left over from the pass before.
    for (const Case& c : {Case{'e', "given up", "address", "retry all", "copy addresses"},
                          Case{'g', "aufgegeben", "Adresse", "alle wiederholen", "Adressen kopieren"}}) {
        FailureListWindow window(nullptr);
        window.ShowFailures(TwoFailures(), c.lang);
        auto* list = window.findChild<QTreeWidget*>("GivenUpList");
        // Stops here on a wrong count, because topLevelItem(1) returns null when there is no
        // second row.
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(1)->text(0), "http://h/b.gif");
        EXPECT_EQ(list->topLevelItem(1)->text(1), "Timeout was reached http://h/b.gif");
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(list->headerItem()->text(0), QString::fromUtf8(c.address));
        EXPECT_EQ(window.findChild<QPushButton*>("RetryAll")->text(), QString::fromUtf8(c.retry));
        EXPECT_EQ(window.findChild<QPushButton*>("CopyAddresses")->text(), QString::fromUtf8(c.copy));
    }
}

TEST(FailureListWindowTest, CopyPutsTheAddressesOnTheClipboardAndRetryAllClosesAfterItsWork) {
    FailureListWindow window(nullptr);
    int retried = 0;
    window.OnRetryAll([&retried] { ++retried; });
    window.ShowFailures(TwoFailures(), 'e');
    window.findChild<QPushButton*>("CopyAddresses")->click();
    // One address per line without its reason, and a line end after the last one too.
    EXPECT_EQ(QApplication::clipboard()->text(), "http://h/a.htm\nhttp://h/b.gif\n");
    window.findChild<QPushButton*>("RetryAll")->click();
    EXPECT_EQ(retried, 1);
    // One click both runs the callback and closes the window.
    EXPECT_FALSE(window.isVisible());
    // With nothing given up there is nothing to retry.
    window.ShowFailures(RunFailures(), 'e');
    EXPECT_FALSE(window.findChild<QPushButton*>("RetryAll")->isEnabled());
}

TEST(RunStripTest, TheGivenUpCountShowsOnlyWhenThereIsOneAndOpensOnClick) {
    QWidget parent;
    RunStrip strip(&parent);
    std::string givenUp;
    int opened = 0;
    // The strip asks these two functions for its texts. givenUp is captured by reference, so a
    // later change reaches the strip with the next Refresh.
    strip.SetSource([] { return std::string("1/2 files"); }, [&givenUp] { return givenUp; });
    strip.OnGivenUpClicked([&opened] { ++opened; });
    // isVisible() is false for a child of a window that is not shown, so without this line the
    // first check would pass for the wrong reason.
    parent.show();
    auto* count = strip.findChild<QPushButton*>("GivenUpButton");
    EXPECT_FALSE(count->isVisible());
    givenUp = "2 given up";
    strip.Refresh();
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->text(), "2 given up");
    EXPECT_EQ(strip.findChild<QLabel*>("RunFigures")->text(), "1/2 files");
    count->click();
    EXPECT_EQ(opened, 1);
}

// A narrow window shortens the figures instead of being held wide by them; their text stays whole.
TEST(RunStripTest, TheFiguresDoNotHoldTheWindowWide) {
    QWidget parent;
    RunStrip strip(&parent);
    const QString line = "1234/5678 files · 3.4MB · 250KB/s · 2:10 left";
    strip.SetSource([&line] { return line.toStdString(); }, [] { return std::string("2 given up"); });
    parent.show();
    auto* figures = strip.findChild<QLabel*>("RunFigures");
    // The hint covers the whole strip, button included, and must still be less than half the width
    // of the figures alone.
    EXPECT_LT(strip.minimumSizeHint().width(), figures->fontMetrics().horizontalAdvance(line) / 2);
    // At 80 pixels the line cannot fit, yet text() must return it in full: shortening belongs to
    // the painting, not to the stored text.
    strip.resize(80, strip.height());
    EXPECT_EQ(figures->text(), line);
}

// The first failure of a run must not push the connection list down: the strip keeps its height.
TEST(RunStripTest, TheStripKeepsItsHeightWhenTheCountAppears) {
    QWidget parent;
    RunStrip strip(&parent);
    std::string givenUp;
    strip.SetSource([] { return std::string("1/2 files"); }, [&givenUp] { return givenUp; });
    parent.show();
    // Measured while the count is hidden. A Qt layout normally leaves hidden widgets out of its
    // size hint, so a button taller than the label would raise the height on appearing.
    const int without = strip.sizeHint().height();
    givenUp = "2 given up";
    strip.Refresh();
    EXPECT_EQ(strip.sizeHint().height(), without);
}

}  // namespace
}  // namespace tramel
