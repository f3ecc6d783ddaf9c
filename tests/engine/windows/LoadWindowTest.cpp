/*
 * Drives the download window as a user and a download would, and counts how often its cancel
 * callback runs. Open shows the window and hands over the callback, SetStatus and SetProgress
 * update it, and Close ends it from the download's side. As these are Qt widgets, a QApplication
 * must exist before the tests run.
 */
#include "engine/windows/LoadWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tramel {
namespace {

// The widgets are looked up by object name, and findChild returns null for an unknown one, so
// renaming a widget breaks this test.
TEST(TDownloadform2, ShowsTheDownloadAndCancelOrClosingStopsItOnce) {
    struct Case {
        const char* name;
        std::function<void(TDownloadform2&)> stop;
    } cases[] = {
        {"cancel button", [](TDownloadform2& w) { w.findChild<QPushButton*>("cancelButton")->click(); }},
        {"closing the window", [](TDownloadform2& w) { w.close(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDownloadform2 window;
        int cancelled = 0;
        window.Open("skin.zip", "http://h/skin.zip", [&cancelled] { ++cancelled; });
        window.SetStatus("connecting..");
        window.SetProgress(140);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), "skin.zip");
        EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(), "connecting..");
        EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBar1")->value(), 100);
        c.stop(window);
        // Stopping a second time must not run the callback again.
        c.stop(window);
        EXPECT_EQ(cancelled, 1);
        window.Close();
        EXPECT_FALSE(window.isVisible());
    }
}

// Close is the window's own method, close the one from QWidget. After Close the callback must stay
// silent even when the user's way of closing follows.
TEST(TDownloadform2, ClosedByItsDownloadItStopsNothing) {
    TDownloadform2 window;
    int cancelled = 0;
    window.Open("file", "http://h/f", [&cancelled] { ++cancelled; });
    window.Close();
    window.close();
    EXPECT_EQ(cancelled, 0);
}

}  // namespace
}  // namespace tramel
