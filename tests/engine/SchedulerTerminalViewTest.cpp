#include <gtest/gtest.h>

#include <sstream>

#include "engine/LinkEntry.h"
#include "engine/TerminalView.h"
#include "engine/WorkLists.h"

namespace tramel {
namespace {

class TerminalViewTest : public testing::Test {
protected:
    TerminalView View(TerminalView::Mode mode) {
        return TerminalView(out, lists, mode, [this] { return now; });
    }

    std::ostringstream out;
    WorkLists lists;
    std::int64_t now = 1000;
};

TEST_F(TerminalViewTest, CountsFilesBytesRateAndConnections) {
    TerminalView view = View(TerminalView::Mode::InPlace);
    for (int i = 0; i < 3; ++i) lists.Queue(ParseLinkEntry("http://h/" + std::to_string(i)));
    view.SlotStarted(1, "http://h/a", "http://h/a");
    view.SlotStarted(2, "http://h/b", "http://h/b");
    now += 2000;
    view.BytesReceived(1, 1500000);
    view.BytesReceived(2, 500000);
    EXPECT_EQ(view.Line(), "0/3 files  2MB  1000KB/s  2 connections");
    // An ended transfer's bytes stay counted; the connection is gone.
    view.SlotFreed(1);
    lists.Finish();
    view.TitleChanged("1/3", "");
    EXPECT_EQ(view.Line(), "1/3 files  2MB  1000KB/s  1 connection");
}

TEST_F(TerminalViewTest, OnATerminalTheLineIsRedrawnInPlace) {
    TerminalView view = View(TerminalView::Mode::InPlace);
    for (int i = 0; i < 12; ++i) lists.Queue(ParseLinkEntry("http://h/" + std::to_string(i)));
    view.SlotStarted(1, "", "");
    view.SlotStarted(2, "", "");  // within a tenth of a second of the last drawing: not drawn
    now += 200;
    view.SlotFreed(1);
    lists.Finish();
    now += 200;
    view.RunEnded();
    // Each drawing starts at the line's beginning, a shorter one blanks the rest of the longer; only
    // the end of the run moves to a new line.
    EXPECT_EQ(out.str(),
              "\r0/12 files  0B  0B/s  1 connection"
              "\r0/12 files  0B  0B/s  1 connection"
              "\r1/12 files  0B  0B/s  1 connection\n");
}

TEST_F(TerminalViewTest, IntoALogALineEveryFewSeconds) {
    TerminalView view = View(TerminalView::Mode::Periodic);
    for (int i = 0; i < 2; ++i) lists.Queue(ParseLinkEntry("http://h/" + std::to_string(i)));
    view.SlotStarted(1, "", "");     // the first line
    for (int i = 1; i <= 40; ++i) {  // four seconds of progress: no line
        now += 100;
        view.BytesReceived(1, i * 1000);
    }
    now += 1000;  // five seconds after the first line
    view.BytesReceived(1, 50000);
    view.SlotFreed(1);
    view.RunEnded();
    EXPECT_EQ(out.str(),
              "0/2 files  0B  0B/s  1 connection\n"
              "0/2 files  50KB  10KB/s  1 connection\n"
              "0/2 files  50KB  10KB/s  0 connections\n");
}

}  // namespace
}  // namespace tramel
