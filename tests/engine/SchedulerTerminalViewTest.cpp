#include <gtest/gtest.h>

#include <sstream>

#include "engine/TerminalView.h"

namespace tramel {
namespace {

TEST(TerminalView, RedrawsOneLineInPlace) {
    std::ostringstream out;
    TerminalView view(out, 40);
    view.TitleChanged("0/2", "0/2 - site.trc - Tramel");
    view.SlotStarted(1, "http://h/a", "http://h/a");
    view.ProgressChanged(1, HttpProgressTexts(500, 1000, 0, 1000));
    EXPECT_EQ(view.Line(), "0/2 | 1: 500 / 1000 0:01s");
    view.SlotStarted(3, "http://h/b", "http://h/b");
    EXPECT_EQ(view.Line(), "0/2 | 1: 500 / 1000 0:01s | 3: connectin");
    view.SlotFreed(1);
    view.TitleChanged("1/2", "1/2 - site.trc - Tramel");
    EXPECT_EQ(view.Line(), "1/2 | 3: connecting..");
    // Each drawing starts at the line's beginning; a shorter one blanks what is left of the longer.
    std::string text = out.str();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("\r0/2 | 3: connecting.." + std::string(19, ' ') + "\r1/2"), std::string::npos);
    view.RunEnded();
    EXPECT_EQ(out.str().back(), '\n');
}

}  // namespace
}  // namespace tramel
