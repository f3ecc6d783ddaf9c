#include "pages/import/FrameLayout.h"

#include <gtest/gtest.h>

#include "pages/import/FrameSelection.h"

namespace tramel {
namespace {

using Unit = FrameSize::Unit;

// Blanks around a size are ignored and fractions are cut, so "33.5%" gives 33. What cannot be read
// becomes one share, as does "0*", so a share's weight is never zero here. Negative pixels become
// 0, and huge numbers stop at 1,000,000 instead of overflowing.
TEST(FrameLayout, ParseFrameSize) {
    const struct {
        std::string_view part;
        FrameSize size;
    } cases[] = {
        {"25%", {Unit::Percent, 25}},
        {"160", {Unit::Pixels, 160}},
        {"*", {Unit::Share, 1}},
        {" 3* ", {Unit::Share, 3}},
        {"0*", {Unit::Share, 1}},
        {"33.5%", {Unit::Percent, 33}},
        {" 120 ", {Unit::Pixels, 120}},
        {"abc", {Unit::Share, 1}},
        {"", {Unit::Share, 1}},
        {"-5", {Unit::Pixels, 0}},
        {"99999999999", {Unit::Pixels, 1'000'000}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseFrameSize(c.part), c.size) << c.part;
}

// The rectangles of the panels of one frameset read from `html`, laid out in width by height.
std::vector<PanelRect> Rects(std::string_view html, int width, int height) {
    // The parsed tree has no usable positions yet; they come from the sizing in the next step, and
    // both work on the same root.
    FramePanel root = ReadFrameLayout(TextAndTags(html));
    SizeFramePanels(root, width, height);
    std::vector<PanelRect> rects;
    for (const FramePanel& panel : root.panels) rects.push_back(panel.rect);
    return rects;
}

// Pixel sizes are meant for a frameset of 640 by 480 and shrink with the real area, while
// percentages refer to that area directly. A share gets what the fixed sizes leave: with rows of
// 100, 2* and * in a height of 480, 380 is left, 380 * 2 / 3 gives 253 and the last share takes
// 127, so that rounding leaves no gap.
TEST(FrameLayout, SizesInPercentPixelsAndShares) {
    const struct {
        std::string_view html;
        int width, height;
        std::vector<PanelRect> rects;
    } cases[] = {
        // 25% of 300 at the left, the share fills the rest.
        {"<frameset cols=\"25%,*\"><frame src=a><frame src=b></frameset>",
         300,
         200,
         {{0, 0, 75, 200}, {75, 0, 225, 200}}},
        // Pixels of a 640 wide frameset: 160 * 320 / 640.
        {"<frameset cols=\"160,*\"><frame src=a><frame src=b></frameset>",
         320,
         100,
         {{0, 0, 80, 100}, {80, 0, 240, 100}}},
        // Rows: the share fills, 120 of 480 rows is 60 of 240 at the bottom.
        {"<frameset rows=\"*,120\"><frame src=a><frame src=b></frameset>",
         100,
         240,
         {{0, 0, 100, 180}, {0, 180, 100, 60}}},
        // The last size serves every further frame.
        {"<frameset cols=\"50%,50%\"><frame><frame><frame></frameset>",
         300,
         10,
         {{0, 0, 150, 10}, {150, 0, 150, 10}, {300, 0, 150, 10}}},
        // Truncated whole-number arithmetic: 33 * 101 / 100.
        {"<frameset cols=\"33%,*\"><frame><frame></frameset>", 101, 10, {{0, 0, 33, 10}, {33, 0, 68, 10}}},
        // Panels after the first share end at the far edge, in page order.
        {"<frameset cols=\"10%,*,20%,30%\"><frame><frame><frame><frame></frameset>",
         200,
         10,
         {{0, 0, 20, 10}, {20, 0, 80, 10}, {100, 0, 40, 10}, {140, 0, 60, 10}}},
        // Shares divide what is left by their weights, the last one closing the gap.
        {"<frameset cols=\"*,*\"><frame><frame></frameset>", 301, 10, {{0, 0, 150, 10}, {150, 0, 151, 10}}},
        {"<frameset rows=\"100,2*,*\"><frame><frame><frame></frameset>",
         10,
         480,
         {{0, 0, 10, 100}, {0, 100, 10, 253}, {0, 353, 10, 127}}},
        // Fixed panels larger than the area leave the share nothing; anchored panels keep to the edge.
        {"<frameset cols=\"80%,*,50%\"><frame><frame><frame></frameset>",
         100,
         10,
         {{0, 0, 80, 10}, {50, 0, 0, 10}, {50, 0, 50, 10}}},
        // "cols" wins over "rows"; tag and attribute names in any case.
        {"<FRAMESET ROWS=\"50%,*\" COLS=\"40,*\"><FRAME><Frame></FRAMESET>",
         640,
         480,
         {{0, 0, 40, 480}, {40, 0, 600, 480}}},
    };
    // The markup is printed with a failure, as the rows of the table have no names.
    for (const auto& c : cases) EXPECT_EQ(Rects(c.html, c.width, c.height), c.rects) << c.html;
}

TEST(FrameLayout, ReadsFramesAndNestedFramesets) {
    const std::string html =
        "<html><head><title>t</title></head>\n"
        "<frameset cols=\"30%,*\">\n"
        "  <frame name=\"menu\" src=\"menu.htm\">\n"
        "  <frameset rows=\"100,*\">\n"
        "    <frame name=top src=\"http://other.example/top.htm\">\n"
        "    <frame name=\"main\" src=\"main.htm\">\n"
        "  </frameset>\n"
        "  <noframes><body>no frames</body></noframes>\n"
        "</frameset></html>";
    FramePanel root = ReadFrameLayout(TextAndTags(html));
    // The sizes are chosen for round numbers: 30% of 300 gives the menu 90 and leaves 210 for the
    // inner frameset.
    SizeFramePanels(root, 300, 240);

    // A hard check, since the lines after it index into the panels.
    ASSERT_EQ(root.panels.size(), 2u);
    const FramePanel& menu = root.panels[0];
    EXPECT_FALSE(menu.isFrameset);
    EXPECT_EQ(menu.name, "menu");
    EXPECT_EQ(menu.src, "menu.htm");
    EXPECT_EQ(menu.rect, (PanelRect{0, 0, 90, 240}));

    const FramePanel& inner = root.panels[1];
    ASSERT_TRUE(inner.isFrameset);
    EXPECT_EQ(inner.division, FrameDivision::Rows);
    // This rectangle is relative to the outer frameset, while the panels inside it start again at
    // 0, 0. Whoever draws them has to add the positions up.
    EXPECT_EQ(inner.rect, (PanelRect{90, 0, 210, 240}));
    ASSERT_EQ(inner.panels.size(), 2u);
    // Addresses stay as they were written; neither full nor relative ones are resolved while
    // reading.
    EXPECT_EQ(inner.panels[0].src, "http://other.example/top.htm");
    // The row of 100 pixels is scaled to the height: 100 * 240 / 480 = 50, which leaves 190 for
    // the frame below.
    EXPECT_EQ(inner.panels[0].rect, (PanelRect{0, 0, 210, 50}));
    EXPECT_EQ(inner.panels[1].name, "main");
    EXPECT_EQ(inner.panels[1].rect, (PanelRect{0, 50, 210, 190}));
}

TEST(FrameLayout, ReadingEndsAtTheFramesetsClosingTag) {
    const HtmlItems items = TextAndTags(
        "<frameset rows=\"*\"><frame src=a></frameset><frame src=outside><frameset cols=*><frame "
        "src=second></frameset>");
    FramePanel frameset;
    // The result is the index of the closing tag: item 0 opens, item 1 is the frame, item 2
    // closes. The caller can go on from there, and the frames outside are not taken in.
    EXPECT_EQ(ReadFrameset(items, 0, frameset), 2u);
    ASSERT_EQ(frameset.panels.size(), 1u);
    EXPECT_EQ(frameset.panels[0].src, "a");

    FramePanel unclosed;
    // Without a closing tag reading stops at the end of the items, and the result is their number,
    // 3. The frames found until then are kept.
    EXPECT_EQ(ReadFrameset(TextAndTags("<frameset cols=*><frame src=a><p>"), 0, unclosed), 3u);
    EXPECT_EQ(unclosed.panels.size(), 1u);
}

TEST(FrameLayout, FramesetsThatShowNoFrames) {
    // Without cols and rows, and past the first 500 items, there is nothing to choose.
    EXPECT_TRUE(ReadFrameLayout(TextAndTags("<frameset><frame src=a></frameset>")).panels.empty());
    std::string late;
    // 499 items in front put the frameset at index 499, the last one that is still looked at. One
    // more <p> moves it to index 500, and it is no longer found.
    for (int i = 0; i < 499; ++i) late += "<p>";
    EXPECT_EQ(ReadFrameLayout(TextAndTags(late + "<frameset cols=*><frame src=a></frameset>")).panels.size(),
              1u);
    EXPECT_TRUE(
        ReadFrameLayout(TextAndTags(late + "<p><frameset cols=*><frame src=a></frameset>")).panels.empty());
    EXPECT_TRUE(ReadFrameLayout(TextAndTags("<html><body>text</body></html>")).panels.empty());
}

TEST(FrameLayout, InnerFramesetWithoutDivisionIsPassedOverWhole) {
    // The inner frameset keeps its place and its 30%, though its frames are dropped. If it were
    // left out altogether, frame c would slide into the second column and get the wrong size.
    FramePanel root = ReadFrameLayout(
        TextAndTags("<frameset cols=\"20%,30%,*\"><frame src=a><frameset><frame src=hidden></frameset>"
                    "<frame src=c></frameset>"));
    SizeFramePanels(root, 100, 10);
    ASSERT_EQ(root.panels.size(), 3u);
    EXPECT_TRUE(root.panels[1].isFrameset);
    EXPECT_TRUE(root.panels[1].panels.empty());
    EXPECT_EQ(root.panels[1].rect, (PanelRect{20, 0, 30, 10}));
    EXPECT_EQ(root.panels[2].src, "c");
    // Columns of 20 and 30 come before it, so the share starts at 50 and fills the other 50.
    EXPECT_EQ(root.panels[2].rect, (PanelRect{50, 0, 50, 10}));
}

TEST(FrameLayout, DeeplyNestedFramesetsAreCutAtASaneDepth) {
    // 7,000 levels once took a stack frame each and crashed; what lies deeper than 16 is ignored, and
    // the reading goes on after it.
    constexpr int kLevels = 7000;
    std::string page;
    for (int i = 0; i < kLevels; ++i) page += "<frameset cols=\"50%,*\">";
    page += "<frame src=deep>";
    // Starts at 1 to close one level fewer than were opened. The outermost frameset is thus still
    // open when the frame `last` arrives and takes it as its second panel.
    for (int i = 1; i < kLevels; ++i) page += "</frameset>";
    page += "<frame src=last></frameset>";
    FramePanel root = ReadFrameLayout(TextAndTags(page));
    SizeFramePanels(root, 640, 480);
    ASSERT_EQ(root.panels.size(), 2u);
    EXPECT_EQ(root.panels[1].src, "last");
    // The cut in the first column does not disturb the second: 50% of 640 is 320, and the share
    // takes the other half.
    EXPECT_EQ(root.panels[1].rect, (PanelRect{320, 0, 320, 480}));
    int depth = 1;
    // Goes down through the first panel of each level. The count starts at 1 for the root and
    // grows with each panel visited, so 16 means the root and 15 framesets below it, none of which
    // is the frame `deep`.
    for (const FramePanel* level = &root.panels[0]; level; ++depth) {
        EXPECT_TRUE(level->isFrameset);
        EXPECT_NE(level->src, "deep");
        level = level->panels.empty() ? nullptr : &level->panels[0];
    }
    EXPECT_EQ(depth, 16);
}

// Records what it was shown and gives a fixed answer.
class ScriptedChooser : public FrameChooser {
public:
    // The answer is fixed from the start, so a test can tell whether getFrame passes it on
    // unchanged.
    explicit ScriptedChooser(std::string answer) : answer_(std::move(answer)) {}
    std::string ChooseFrame(const FramePanel& layout, const std::string& base) override {
        // Stored by value, so the tests can still look at the layout after getFrame has returned.
        shown = layout;
        shownBase = base;
        return answer_;
    }
    FramePanel shown;
    std::string shownBase;

private:
    std::string answer_;
};

TEST(FrameSelection, GetFrameShowsTheLayoutAndReturnsTheAnswer) {
    // The script writes a frameset with a single panel ahead of the real one with two. The number
    // of panels shown therefore tells which of them was read.
    const std::string page =
        "<html><head><base href=\"http://base.example/dir/\"></head>"
        "<script>document.write('<frameset cols=\"*\"><frame src=fake.htm></frameset>')</script>"
        "<frameset cols=\"50%,*\"><frame src=\"left.htm\" name=l><frame src=\"right.htm\"></frameset>";
    // An address, an empty answer and the abort mark must all come back as they are, since the
    // caller has to tell them apart.
    for (const std::string& answer : {std::string("left.htm"), std::string(), std::string(kFrameAborted)}) {
        ScriptedChooser chooser(answer);
        EXPECT_EQ(getFrame(page, "http://given.example/x.htm", chooser), answer);
        // The page's base tag wins over the address passed in, because relative frame addresses
        // are meant to start from it.
        EXPECT_EQ(chooser.shownBase, "http://base.example/dir/");
        ASSERT_EQ(chooser.shown.panels.size(), 2u) << "frames inside a script are not read";
        EXPECT_EQ(chooser.shown.panels[0].src, "left.htm");
    }
    ScriptedChooser chooser("");
    getFrame("<frameset rows=*><frame src=a></frameset>", "http://given.example/x.htm", chooser);
    // Without a base tag the address of the page itself takes that role.
    EXPECT_EQ(chooser.shownBase, "http://given.example/x.htm");
}

}  // namespace
}  // namespace tramel
