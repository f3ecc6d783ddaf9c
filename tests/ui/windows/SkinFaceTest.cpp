/*
 * Checks how a skin file turns into the face of the main window and how that face behaves. Tests
 * draw a small skin in memory, save it as a bitmap in a temporary folder and have SkinLoader load
 * it; the loader puts it on the SkinFace, which covers the window's own controls with elements.
 * Mouse and drag events sent to those elements must then reach the same commands as the standard
 * buttons. A file that is no skin has to bring back the standard face. Timers are rarely waited
 * for: the tests call the animation and caption steps themselves, so frames and texts are exact.
 */
#include "ui/windows/SkinFace.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "platform/Szdd.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/SkinFileSketch.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/RunStrip.h"
#include "ui/windows/SkinElementBox.h"
#include "ui/windows/SkinInfoWindow.h"
#include "ui/windows/SkinLoader.h"
#include "ui/windows/SkinPicture.h"
#include "ui/windows/SkinWindowFrame.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using test::kHole;
using test::kMarker;
using test::SkinSketch;

// The bitmap's top row holds marks and colours and is not shown. A header of 14 rows therefore
// gives a face 13 pixels high, and bitmap row 13 is face row 12.
constexpr int kWidth = 60, kHeader = 14, kHeight = 60;

// A skin with the required elements, "later" (2), the caption (5), "+" and "-" (11, 12), the commands
// (15 to 18), the report (20), the skin information (21) and the animation (25); its frames run to the
// bitmap's end.
SkinSketch FullSketch(SkinLayout layout) {
    SkinSketch sketch(kWidth, kHeader, kHeight, layout);
    // Rectangles are x, y, width and height. Neighbours leave at least one pixel free, for example
    // 32 to 35 for element 11 and 37 to 40 for element 12; the drag test below relies on such a
    // gap.
    sketch.Required()
        .Element(2, {21, 1, 4, 4})
        .Element(5, {1, 7, 30, 5})
        .Element(11, {32, 7, 4, 4})
        .Element(12, {37, 7, 4, 4})
        .Element(15, {26, 1, 4, 4})
        .Element(16, {31, 1, 4, 4})
        .Element(17, {36, 1, 4, 4})
        .Element(18, {41, 1, 4, 4})
        .Element(20, {52, 7, 4, 4})
        .Element(21, {42, 7, 4, 4})
        .Element(25, {47, 7, 4, 4});
    return sketch;
}

// Saves the picture in memory. `bytes` is declared before the buffer that writes into it, so it
// outlives the buffer. The copy into the string keeps zero bytes, since the length is passed
// along.
std::string BitmapFile(const SkinBitmap& bitmap) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(ToImage(bitmap).save(&buffer, "BMP"));
    return bytes.toStdString();
}

// The header of a bitmap file that claims `width` x `height` pixels, without them.
std::string HugeBitmapHeader(int width, int height) {
    std::string header(54, '\0');
    // Writes a number with its lowest byte first, as bitmap files store it: 9000 is 0x2328 and
    // becomes 28 23 00 00.
    const auto put = [&header](int at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) header[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    header[0] = 'B';
    header[1] = 'M';
    // The file size and the offset of the pixels are both 54, the length of the two headers, so
    // the file ends where its pixels should begin.
    put(2, 54, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(width), 4);
    put(22, std::uint32_t(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    return header;
}

// Sends the event straight to the widget at its point (1, 1), so what lies on top of it does not
// matter. `held` is the state of the buttons during the event; for a press Qt includes the pressed
// button there.
void Mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held = Qt::NoButton) {
    const QPointF at(1, 1);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Sets up a main window with its skin face and loader, plus the information window and two bare
// widgets in place of the configuration and file manager windows.
class SkinFaceTest : public testing::Test {
protected:
    SkinFaceTest() {
        // These children are added after `face` was constructed, since member initialisers run
        // before this body. Their parents own and delete them.
        for (const char* name : {"usePasswordCheckBox", "StayOnTopCheckBox"})
            (new QCheckBox(&configuration))->setObjectName(name);
        (new QPushButton(&fileManager))->setObjectName("ExportButton");
        // Element 11 runs this command, so `moreClicks` counts its completed clicks.
        main.SetCommandHandler("addConnection", [this] { ++moreClicks; });
        main.SetCommandHandler("Import", [] {});
        // Closing is counted and always refused, so the window stays open and a test can ask more
        // than once.
        main.SetCloseHandlers(
            [this] {
                ++closeAsked;
                return false;
            },
            [] {});
    }

    fs::path SkinsFolder() const { return tmp.path() / "skins"; }
    // The trailer goes behind the bitmap's own bytes, where the skin information is read from. A
    // second call with the same name replaces the file, which the tests use to try several
    // contents.
    fs::path WriteSkin(const std::string& name, const SkinBitmap& bitmap, const std::string& trailer = {}) {
        return tmp.Write("skins/" + name, BitmapFile(bitmap) + trailer);
    }
    // May be null for an element the skin does not have, so check it unless the sketch draws that
    // element.
    TpaintboxPlus* Element(int i) const { return face.Element(i); }
    QWidget* Control(const char* name) const { return main.findChild<QWidget*>(name); }
    // Checks all signs of the standard face together, so that a half removed skin is noticed.
    // isHidden() tells whether the button itself was hidden and works although the main window is
    // often not shown in these tests.
    bool StandardFace() const {
        return !face.Skinned() && !Control("Import")->isHidden() && face.Shape().isEmpty() &&
               !(main.windowFlags() & Qt::FramelessWindowHint);
    }

    // The order of these members matters. The paths are built from `tmp`, and `face` and `loader`
    // refer to the windows and settings above them, so they must be constructed after those and
    // destroyed before them.
    test::TempDir tmp;
    std::string programDir = tmp.dir();
    std::string configFile = tmp.dir() + "default.trc";
    char lang = 'e';
    // The loader sees later changes of this flag: a test flips it between two loads and expects
    // other colours.
    bool systemColours = false;
    test::ScriptedPrompter prompter;
    TDownloadform main;
    TSkinInfo info;
    QWidget configuration, fileManager;
    SkinFace face{{main, info, configuration, fileManager, lang}};
    SkinLoader loader{face, {main, programDir, configFile, lang, systemColours, prompter}};
    int moreClicks = 0, closeAsked = 0;
};

TEST_F(SkinFaceTest, EachLayoutPutsTheFaceAtTheTopLeftAndTheListBelowOrBeside) {
    // The second pass loads its skin over the first one, so changing from one layout to the other
    // is covered as well.
    for (const SkinLayout layout : {SkinLayout::Top, SkinLayout::Side}) {
        const bool side = layout == SkinLayout::Side;
        WriteSkin("Test.bmp", FullSketch(layout).bitmap());
        ASSERT_TRUE(loader.loadSkin("Test")) << side;
        ASSERT_TRUE(face.Skinned());
        EXPECT_EQ(loader.Worn(), "Test");
        EXPECT_EQ(prompter.progressTexts.back(), "loading Skin...");
        // The progress shown during the load has to be closed again by its end.
        EXPECT_FALSE(prompter.progressOpen);
        EXPECT_TRUE(main.windowFlags() & Qt::FramelessWindowHint);
        // 60 by 13 pixels, one row less than the header.
        const QSize faceSize(kWidth, kHeader - 1);
        EXPECT_EQ(main.size(), faceSize);
        EXPECT_EQ(Control("SkinPanel")->geometry(), QRect(QPoint(0, 0), faceSize));
        for (const char* hidden : {"Import", "ShowPopup2", "addConnection", "LaterCheckBox", "Image1"})
            EXPECT_TRUE(Control(hidden)->isHidden()) << hidden;
        EXPECT_EQ(Element(11)->geometry(), QRect(32, 7, 4, 4));
        // Three frames, which the mouse test shows to be at rest, under the pointer and pressed.
        EXPECT_EQ(Element(11)->imagelist.size(), 3u);
        // The label is one pixel narrower than its element on either side: x 1 and width 30 become
        // x 2 and width 28.
        EXPECT_EQ(Control("CaptionLabel1")->geometry(), QRect(2, 7, 28, 5));
        // The sketch does not draw element 6, so there is either no widget for it or a hidden one.
        EXPECT_TRUE(Element(6) == nullptr || Element(6)->isHidden());

        main.resize(kWidth + 200, kHeader + 200);
        // The window is not shown and no event loop runs, so the layout is applied by hand before
        // positions are read.
        main.layout()->activate();
        // The run's figures lead the list's room.
        const QRect room = main.Strip().geometry();
        // With the top layout the strip starts at y 13 and x 0, with the side layout at x 60 and y
        // 0.
        EXPECT_EQ(side ? room.left() : room.top(), side ? kWidth : kHeader - 1) << side;
        EXPECT_EQ(side ? room.top() : room.left(), 0) << side;
        EXPECT_EQ(Control("ListPanel")->geometry().left(), side ? kWidth : 0) << side;
    }
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(SkinFaceTest, WhatIsNoSkinLeavesTheStandardFaceWithoutAMessage) {
    SkinSketch noMarks(kWidth, kHeader, kHeight, SkinLayout::Top);
    // Paints over the last pixel of the top row, where a layout mark would be, so the file is
    // still a valid picture but no skin.
    noMarks.Required().Pixel(kWidth - 1, 0, 0x123456);
    SkinSketch lowHeader(kWidth, 9, kHeight, SkinLayout::Top);
    lowHeader.Required();
    SkinSketch noSystem(kWidth, kHeader, kHeight, SkinLayout::Top);
    // Takes back the announcement of element 14, the system element, which Required() had drawn.
    noSystem.Required().Announce(14, kMarker);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no layout marks", BitmapFile(noMarks.bitmap())},
        {"a header below 10 rows", BitmapFile(lowHeader.bitmap())},
        {"no system element", BitmapFile(noSystem.bitmap())},
        {"no bitmap at all", "<html>not a picture</html>"},
        {"a bitmap cut short", BitmapFile(FullSketch(SkinLayout::Top).bitmap()).substr(0, 200)},
        {"a picture of 9000 x 9000 pixels", HugeBitmapHeader(9000, 9000)},
        {"a picture of 8000 x 8000 pixels", HugeBitmapHeader(8000, 8000)},
    };
    for (const auto& c : cases) {
        // A good skin is put on before each bad one, so the failure has to take a skin off.
        // Starting from the standard face the check would pass even if nothing happened.
        WriteSkin("Good.bmp", FullSketch(SkinLayout::Top).bitmap());
        ASSERT_TRUE(loader.loadSkin("Good"));
        tmp.Write("skins/Bad.bmp", c.bytes);
        EXPECT_FALSE(loader.loadSkin("Bad")) << c.what;
        EXPECT_TRUE(StandardFace()) << c.what;
        EXPECT_TRUE(loader.Worn().isEmpty()) << c.what;
        EXPECT_FALSE(prompter.progressOpen) << c.what;
    }
    EXPECT_FALSE(loader.loadSkin("Missing"));
    // An empty name is a valid choice, the standard face, and so succeeds; a name without a file
    // fails. Both end with the same face.
    EXPECT_TRUE(loader.loadSkin(""));
    EXPECT_TRUE(StandardFace());
    EXPECT_TRUE(prompter.asked.empty());
}

// Hiding a window and showing it again at once can lose it under a window manager: a standard face that
// stays is not hidden at all, and a window that changes its face is shown again.
TEST_F(SkinFaceTest, AFailedSkinHidesTheShownWindowOnlyWhenItsFaceChanges) {
    // Counts hide events only. The filter returns false, so the events still reach the window and
    // nothing changes for it.
    struct HideCount : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            hides += event->type() == QEvent::Hide;
            return false;
        }
    } count;
    main.show();
    // Installed after show(), so just what the loads below do is counted.
    main.installEventFilter(&count);
    tmp.Write("skins/Bad.bmp", "<html>not a picture</html>");
    EXPECT_FALSE(loader.loadSkin("Bad"));
    EXPECT_FALSE(loader.loadSkin("Missing"));
    EXPECT_TRUE(loader.loadSkin(""));
    // Three loads that end in the standard face while it is already worn must not touch the
    // window.
    EXPECT_EQ(count.hides, 0);
    EXPECT_TRUE(main.isVisible());

    WriteSkin("Good.bmp", FullSketch(SkinLayout::Top).bitmap());
    ASSERT_TRUE(loader.loadSkin("Good"));
    EXPECT_TRUE(main.isVisible());
    for (const char* name : {"Bad", "Missing"}) {
        // Puts the skin back on, since the pass before ended in the standard face. In Qt, changing
        // window flags such as the frameless one hides the window, so it has to be shown again
        // after the change.
        ASSERT_TRUE(loader.loadSkin("Good"));
        EXPECT_FALSE(loader.loadSkin(name));
        EXPECT_TRUE(StandardFace()) << name;
        EXPECT_TRUE(main.isVisible()) << name;
    }
}

TEST_F(SkinFaceTest, TheWindowIsTheFaceWithoutItsHolesAndTheRoomOfTheList) {
    SkinSketch sketch = FullSketch(SkinLayout::Top);
    sketch.Fill({50, 1, 10, 3}, kHole).Pixel(35, 13, kHole);  // a notch in the corner and a hole
    WriteSkin("Holes.bmp", sketch.bitmap());
    ASSERT_TRUE(loader.loadSkin("Holes"));
    const QRegion mask = main.mask();
    EXPECT_EQ(mask, face.Shape());
    EXPECT_TRUE(mask.contains(QPoint(5, 5)));
    // Painted at bitmap row 13 and looked up at face row 12, because the top row is left out. The
    // pixel beside it belongs to the window, so the hole is exactly one pixel wide there.
    EXPECT_FALSE(mask.contains(QPoint(35, 12)));  // the hole (face row 12)
    EXPECT_TRUE(mask.contains(QPoint(36, 12)));
    EXPECT_FALSE(mask.contains(QPoint(55, 1)));          // the notch
    EXPECT_FALSE(mask.contains(QPoint(kWidth + 5, 3)));  // beside the face: nothing in the top layout
    EXPECT_TRUE(mask.contains(QPoint(kWidth + 300, kHeader + 300)));  // the list may grow there

    loader.loadSkin("");
    // An empty region is how Qt reports that a widget has no mask, so the window is a plain
    // rectangle again.
    EXPECT_TRUE(main.mask().isEmpty());
}

TEST_F(SkinFaceTest, TheListTakesTheSkinsColoursOrTheSystemsAndTheCaptionKeepsTheSkinsText) {
    SkinSketch sketch = FullSketch(SkinLayout::Top);
    // In the top row, pixel 3 gives the background of the list and pixel 5 the colour of its text.
    sketch.Pixel(3, 0, 0x336699).Pixel(5, 0, 0xEEEEEE);
    WriteSkin("Blue.bmp", sketch.bitmap());
    const auto colourOf = [this](const char* name, QPalette::ColorRole role) {
        // rgb() carries the opacity in its top byte; masking leaves the three colour bytes that
        // the sketch was painted with.
        return Control(name)->palette().color(role).rgb() & 0xFFFFFF;
    };
    const QPalette system = QApplication::palette();
    for (const bool standard : {false, true}) {
        systemColours = standard;
        ASSERT_TRUE(loader.loadSkin("Blue"));
        EXPECT_EQ(colourOf("ListView1", QPalette::Base),
                  standard ? system.color(QPalette::Base).rgb() & 0xFFFFFF : 0x336699u)
            << standard;
        EXPECT_EQ(colourOf("ListView1", QPalette::Text),
                  standard ? system.color(QPalette::WindowText).rgb() & 0xFFFFFF : 0xEEEEEEu)
            << standard;
        // The caption lies on the skin's picture, so it keeps the skin's colour also when the list
        // takes the system's.
        EXPECT_EQ(colourOf("CaptionLabel1", QPalette::WindowText), 0xEEEEEEu) << standard;
    }
    loader.loadSkin("");
    EXPECT_EQ(Control("ListView1")->palette().color(QPalette::Base), system.color(QPalette::Base));
}

TEST_F(SkinFaceTest, TheGripIsACircleOfTwentyPixelsAroundTheBottomRightCorner) {
    main.resize(400, 300);
    // The corner lies one pixel beyond the last one, at (400, 300), so the last pixel of the
    // window is {-1, -1}.
    const QPoint corner(main.width(), main.height());
    const struct {
        QPoint fromCorner;
        bool inGrip;
    } cases[] = {{{-1, -1}, true},    {{-10, -10}, true}, {{-14, -14}, true},
                 {{-15, -15}, false}, {{-19, -1}, true},  {{-20, -1}, false},
                 {{-1, -19}, true},   {{-1, -20}, false}, {{-200, -100}, false}};
    // The squared distance to the corner must stay below 20 squared, 400: {-14, -14} gives 392 and
    // is inside, {-15, -15} gives 450 and is outside. Likewise {-19, -1} gives 362 and {-20, -1}
    // gives 401.
    for (const auto& c : cases)
        EXPECT_EQ(face.Frame().InGrip(corner + c.fromCorner), c.inGrip)
            << c.fromCorner.x() << "," << c.fromCorner.y();
}

TEST_F(SkinFaceTest, ElementsShowTheirFramesAndPassTheMouseOnAsThePartTableSays) {
    WriteSkin("Test.bmp", FullSketch(SkinLayout::Top).bitmap());
    ASSERT_TRUE(loader.loadSkin("Test"));
    auto* later = main.findChild<QCheckBox*>("LaterCheckBox");
    using E = QEvent;
    // The steps build on each other and must stay in this order; `clicks` is the running total. A
    // button shows frame 0 at rest, 1 under the pointer and 2 pressed. A check box shows 0 and 1
    // for unchecked and 2 and 3 for checked, the odd ones under the pointer, and 4 while pressed.
    // The right button leaves both the state and the count alone.
    const struct Step {
        const char* what;
        int element;
        E::Type type;
        Qt::MouseButton button;
        std::vector<std::pair<int, int>> shown;  // element, frame
        int clicks;
        bool laterChecked;
    } steps[] = {
        {"hover a button", 11, E::MouseMove, Qt::NoButton, {{11, 1}}, 0, false},
        {"hover the next", 12, E::MouseMove, Qt::NoButton, {{11, 0}, {12, 1}}, 0, false},
        {"press a button", 11, E::MouseButtonPress, Qt::LeftButton, {{11, 2}}, 0, false},
        {"release it", 11, E::MouseButtonRelease, Qt::LeftButton, {{11, 0}}, 1, false},
        {"right press", 11, E::MouseButtonPress, Qt::RightButton, {{11, 0}}, 1, false},
        {"right release", 11, E::MouseButtonRelease, Qt::RightButton, {{11, 0}}, 1, false},
        {"press a check box", 2, E::MouseButtonPress, Qt::LeftButton, {{2, 4}}, 1, false},
        {"release it", 2, E::MouseButtonRelease, Qt::LeftButton, {{2, 2}}, 1, true},
        {"hover it checked", 2, E::MouseMove, Qt::NoButton, {{2, 3}}, 1, true},
        {"leave it for a button", 11, E::MouseMove, Qt::NoButton, {{2, 2}, {11, 1}}, 1, true},
        {"right press the box", 2, E::MouseButtonPress, Qt::RightButton, {{2, 2}}, 1, true},
        {"right release the box", 2, E::MouseButtonRelease, Qt::RightButton, {{2, 2}}, 1, true},
        {"press it again", 2, E::MouseButtonPress, Qt::LeftButton, {{2, 4}}, 1, true},
        {"release it again", 2, E::MouseButtonRelease, Qt::LeftButton, {{2, 0}}, 1, false},
        {"hover it unchecked", 2, E::MouseMove, Qt::NoButton, {{2, 1}}, 1, false},
    };
    for (const Step& step : steps) {
        Mouse(Element(step.element), step.type, step.button,
              step.type == E::MouseMove ? Qt::NoButton : step.button);
        // Some steps check two elements, since moving onto one has to take the highlight from the
        // other.
        for (const auto& [element, frame] : step.shown)
            EXPECT_EQ(Element(element)->ShownFrame(), frame) << step.what << ": element " << element;
        EXPECT_EQ(moreClicks, step.clicks) << step.what;
        EXPECT_EQ(later->isChecked(), step.laterChecked) << step.what;
    }
    // The body of the window takes the hover away; a box set elsewhere shows its state.
    Mouse(Control("Image2"), E::MouseMove, Qt::NoButton);
    EXPECT_EQ(Element(2)->ShownFrame(), 0);
    // Here the real check box changes without any mouse event on the element, which must follow
    // it.
    later->setChecked(true);
    EXPECT_EQ(Element(2)->ShownFrame(), 2);
}

TEST_F(SkinFaceTest, CommandElementsRunTheirCommandsAndTheReportElementDragsTheReport) {
    std::vector<std::string> ran;
    for (const char* command : {"processtodolist1", "showpermanentlinks1", "processpermanenttodolist1",
                                "opensavedirectory1", "FileManagement1", "showreport1"})
        main.SetCommandHandler(command, [&ran, command] { ran.push_back(command); });
    bool permanentLinks = false;
    // Element 16 asks this before it acts: a left click processes the permanent links if there are
    // some and otherwise shows the list, which a right click does in either case.
    main.SetPermanentLinksQuery([&permanentLinks] { return permanentLinks; });
    int drags = 0;
    main.SetReportDragHandler([&drags] { ++drags; });
    WriteSkin("Test.bmp", FullSketch(SkinLayout::Top).bitmap());
    ASSERT_TRUE(loader.loadSkin("Test"));
    const struct {
        int element;
        Qt::MouseButton button;
        bool permanentLinks;
        const char* command;  // none: the help menu opens
    } cases[] = {
        {15, Qt::LeftButton, false, "processtodolist1"},
        {15, Qt::RightButton, false, nullptr},
        {16, Qt::LeftButton, false, "showpermanentlinks1"},
        {16, Qt::LeftButton, true, "processpermanenttodolist1"},
        {16, Qt::RightButton, true, "showpermanentlinks1"},
        {17, Qt::LeftButton, false, "opensavedirectory1"},
        {18, Qt::LeftButton, false, "FileManagement1"},
        {18, Qt::MiddleButton, false, nullptr},
        {20, Qt::LeftButton, false, "showreport1"},
    };
    for (const auto& c : cases) {
        ran.clear();
        permanentLinks = c.permanentLinks;
        // Closed before each case, as its visibility is the result being tested.
        main.helpMenu()->hide();
        Mouse(Element(c.element), QEvent::MouseButtonPress, c.button, c.button);
        Mouse(Element(c.element), QEvent::MouseButtonRelease, c.button);
        // The right button's context menu event that follows opens nothing more.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(1, 1),
                               Element(c.element)->mapToGlobal(QPoint(1, 1)));
        // Sent in the left and middle button cases too: after a command has run, the help menu
        // must stay closed despite this event.
        QCoreApplication::sendEvent(Element(c.element), &menu);
        EXPECT_EQ(ran, c.command ? std::vector<std::string>{c.command} : std::vector<std::string>{})
            << c.element << " " << c.button;
        EXPECT_EQ(main.helpMenu()->isVisible(), c.command == nullptr) << c.element << " " << c.button;
    }
    main.helpMenu()->hide();

    // Ten pixels away from where the button went down, the report is dragged instead of shown.
    ran.clear();
    Mouse(Element(20), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // The button went down at (1, 1), so this is a move of 11 pixels.
    const QPointF away(12, 1);
    // A move names no button of its own; the left button appears only in the held state, which
    // tells a drag from hovering.
    QMouseEvent move(QEvent::MouseMove, away, Element(20)->mapToGlobal(away), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Element(20), &move);
    // The release that ends the drag must not count as a click, or the report would open as well.
    Mouse(Element(20), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(drags, 1);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Element(20)->ShownFrame(), 0);
}

TEST_F(SkinFaceTest, CloseAndADoubleClickOnTheSystemElementCloseTheWindow) {
    main.show();
    WriteSkin("Test.bmp", FullSketch(SkinLayout::Top).bitmap());
    ASSERT_TRUE(loader.loadSkin("Test"));
    // The release alone decides here, and only that of the left button.
    Mouse(Element(13), QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(closeAsked, 0);
    Mouse(Element(13), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(closeAsked, 1);
    // Asked a second time, which is possible because the close handler refuses and the window
    // stays.
    Mouse(Element(14), QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(closeAsked, 2);
}

TEST_F(SkinFaceTest, TheAnimationRunsThroughItsFramesWhileDownloadsRunAndRestsOnFrameZero) {
    WriteSkin("Test.bmp", FullSketch(SkinLayout::Top).bitmap());
    ASSERT_TRUE(loader.loadSkin("Test"));
    TpaintboxPlus* animation = Element(kAnimationElement);
    const int frames = int(animation->imagelist.size());
    // With fewer frames, running through them and starting again could not be told apart from
    // standing still.
    ASSERT_GE(frames, 3);
    auto* timer = main.findChild<QTimer*>("aniTimer");
    EXPECT_EQ(timer->interval(), 100);

    face.SetDownloading(true);
    EXPECT_TRUE(timer->isActive());
    // The import element has a frame of its own, 3, for running downloads.
    EXPECT_EQ(Element(0)->ShownFrame(), 3);
    std::vector<int> shown;
    // With 4 frames, for example, the steps show 1, 2, 3 and then 1 again: frame 0 is for rest and
    // is skipped on the way round.
    for (int step = 0; step < frames; ++step) {
        face.AnimationStep();
        shown.push_back(animation->ShownFrame());
    }
    std::vector<int> expected;
    for (int frame = 1; frame < frames; ++frame) expected.push_back(frame);
    expected.push_back(1);  // round again, past the resting frame
    EXPECT_EQ(shown, expected);

    // Another skin put on while downloads run shows them at once.
    ASSERT_TRUE(loader.loadSkin("Test"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(Element(0)->ShownFrame(), 3);

    face.SetDownloading(false);
    EXPECT_EQ(Element(0)->ShownFrame(), 0);
    // The animation may be on any frame when the downloads end; the next step brings it to frame
    // 0, and after it the timer is no longer running.
    face.AnimationStep();
    EXPECT_EQ(animation->ShownFrame(), 0);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(SkinFaceTest, TheSkinTestModeRunsTheAnimationByHandUntilItIsChosenAgain) {
    WriteSkin("Test.bmp", FullSketch(SkinLayout::Top).bitmap());
    ASSERT_TRUE(loader.loadSkin("Test"));
    auto* test = main.findChild<QAction*>("testskin1");
    test->setVisible(true);  // as Shift shows it
    ASSERT_TRUE(test->isEnabled());
    // The entry works as a switch: the first trigger starts the animation without a download, the
    // second one ends it.
    test->trigger();
    EXPECT_TRUE(face.Animating());
    EXPECT_TRUE(main.findChild<QTimer*>("aniTimer")->isActive());
    EXPECT_FALSE(test->isVisible());
    EXPECT_TRUE(main.findChild<QLabel*>("CaptionLabel1")->text().contains("for viewing"));
    test->trigger();
    EXPECT_FALSE(face.Animating());
    // As after a download, a step is needed to see the resting frame.
    face.AnimationStep();
    EXPECT_EQ(Element(kAnimationElement)->ShownFrame(), 0);
}

TEST_F(SkinFaceTest, TheImportElementRestsWhileTheImportButtonIsOff) {
    main.SetCommandHandler("Import", [] {});
    WriteSkin("Test.bmp", FullSketch(SkinLayout::Top).bitmap());
    ASSERT_TRUE(loader.loadSkin("Test"));
    main.SetImportEnabled(false);
    // Frame 4 stands for a disabled import and has priority over the mouse: the press below does
    // not change it.
    EXPECT_EQ(Element(0)->ShownFrame(), 4);
    Mouse(Element(0), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Element(0)->ShownFrame(), 4);
    main.SetImportEnabled(true);
    EXPECT_EQ(Element(0)->ShownFrame(), 0);
}

TEST_F(SkinFaceTest, TheCaptionRunsThroughItsAreaWhenItIsLongerThanTheArea) {
    WriteSkin("Test.bmp", FullSketch(SkinLayout::Top).bitmap());
    ASSERT_TRUE(loader.loadSkin("Test"));
    auto* caption = main.findChild<QLabel*>("CaptionLabel1");
    // The caption area is 28 pixels wide: a few characters.
    main.setWindowTitle("ab");
    EXPECT_EQ(caption->text(), "ab");
    face.MarqueeStep();
    EXPECT_EQ(caption->text(), "ab");
    main.setWindowTitle("0/3 (1) running");
    // The new title is already moved on by one character when it is first shown. The ring is the
    // title followed by " ... ", 15 and 5 characters, so 19 more steps complete the 20 and bring
    // the title to the front.
    EXPECT_EQ(caption->text(), "/3 (1) running ... 0");
    for (int step = 0; step < 19; ++step) face.MarqueeStep();
    EXPECT_EQ(caption->text(), "0/3 (1) running ... ");
    EXPECT_EQ(main.findChild<QTimer*>("CaptionScrollTimer")->interval(), 200);
}

TEST_F(SkinFaceTest, OverTheFaceOnlyTheImportElementTakesALink) {
    main.SetDropHandler([](const DroppedLink&) {});
    WriteSkin("Test.bmp", FullSketch(SkinLayout::Top).bitmap());
    ASSERT_TRUE(loader.loadSkin("Test"));
    // Makes 101 rows of room below the face, so that there is a list to aim at.
    main.resize(kWidth, kHeader + 100);
    QMimeData link;
    link.setUrls({QUrl("http://h/page.html")});
    // Sends both enter and move and needs both accepted, because the face decides anew at each
    // position of the pointer.
    const auto accepted = [&](QPoint at) {
        QDragEnterEvent enter(at, Qt::LinkAction, &link, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&main, &enter);
        QDragMoveEvent move(at, Qt::LinkAction, &link, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&main, &move);
        return enter.isAccepted() && move.isAccepted();
    };
    EXPECT_TRUE(accepted({2, 2}));  // element 0
    // While a link is above it, the import element looks as it does under the mouse.
    EXPECT_EQ(Element(0)->ShownFrame(), 1);
    // x 30 is the free column between element 15, which ends at 29, and element 16, which starts
    // at 31. Leaving element 0 also takes its highlight away.
    EXPECT_FALSE(accepted({30, 3}));  // the face between elements
    EXPECT_EQ(Element(0)->ShownFrame(), 0);
    EXPECT_TRUE(accepted({20, kHeader + 50}));  // the list
}

TEST(CaptionMarquee, AShortTextStandsAndALongOneTurnsRoundOnceAFullTurn) {
    CaptionMarquee marquee;
    // A text counts as long from the budget itself on: with 4, "abc" stands still and "abcd"
    // already runs.
    marquee.SetBudget(4);
    marquee.SetText("abc");
    EXPECT_EQ(marquee.Tick(), "abc");
    marquee.SetText("abcd");
    EXPECT_EQ(marquee.Tick(), "bcd ... a");
    EXPECT_EQ(marquee.Tick(), "cd ... ab");
    // "abcd ... " has 9 characters. Two ticks came before and six follow here, so the ninth, on
    // the next line, shows the text from its start.
    for (int step = 0; step < 6; ++step) marquee.Tick();
    EXPECT_EQ(marquee.Tick(), "abcd ... ");
    // A new text starts its own turn; the position reached in the old one is not carried over.
    marquee.SetText("wxyz");
    EXPECT_EQ(marquee.Tick(), "xyz ... w");
}

TEST_F(SkinFaceTest, ACompressedSkinIsExpandedIntoTheSkinsFolderAndDeleted) {
    // The 'p' is the letter that the packed name has lost: "Packed.bm_" becomes "Packed.bmp"
    // again.
    const fs::path packed = tmp.Write("elsewhere/Packed.bm_",
                                      SzddCompress(BitmapFile(FullSketch(SkinLayout::Side).bitmap()), 'p'));
    // A full path is passed here, not the bare name of a skin in the skins folder.
    ASSERT_TRUE(loader.loadSkin(QString::fromStdString(packed.string())));
    EXPECT_TRUE(face.Skinned());
    EXPECT_TRUE(fs::is_regular_file(SkinsFolder() / "Packed.bmp"));
    EXPECT_FALSE(fs::exists(packed));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(SkinFaceTest, ASkinFromElsewhereIsCopiedInAndAFailedCopySaysSo) {
    const std::string bytes = BitmapFile(FullSketch(SkinLayout::Top).bitmap());
    const fs::path outside = tmp.Write("elsewhere/Red.bmp", bytes);
    ASSERT_TRUE(loader.loadSkin(QString::fromStdString(outside.string())));
    EXPECT_EQ(tmp.Read("skins/Red.bmp"), bytes);
    EXPECT_TRUE(prompter.asked.empty());

    fs::remove_all(SkinsFolder());
    // A plain file under the folder's name makes the copy fail whatever the user's rights are.
    tmp.Write("skins", "a file where the folder should be");
    prompter.defaultAnswer = mrOk;
    // A failed copy costs only the message: the skin is still loaded from where it lies and the
    // call succeeds.
    ASSERT_TRUE(loader.loadSkin(QString::fromStdString(outside.string())));
    EXPECT_TRUE(face.Skinned());
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text,
              "The file \"Red.bmp\" could not be copied into the standard skin-directory!");
    EXPECT_EQ(prompter.asked[0].kind, MsgKind::Error);
}

TEST_F(SkinFaceTest, TheSkinInformationOpensOnlyAWebAddress) {
    std::vector<std::string> opened;
    info.OnAddress([&opened](const std::string& address) { opened.push_back(address); });
    const struct {
        // The label shows the address in each case, but only the https one is passed on to the
        // handler when it is clicked.
        std::string address;
        bool opens;
    } cases[] = {{"https://skins.example/", true}, {"file:///etc/passwd", false}, {"--help", false}};
    for (const auto& c : cases) {
        // The address stands inside the information text and is taken out of it, so the two labels
        // show separate parts.
        WriteSkin("Info.bmp", FullSketch(SkinLayout::Top).bitmap(),
                  "<SKININFO>Made by Ann<URL>" + c.address + "</URL></SKININFO>\r\n");
        ASSERT_TRUE(loader.loadSkin("Info"));
        Mouse(Element(21), QEvent::MouseButtonRelease, Qt::LeftButton);
        ASSERT_TRUE(info.isVisible());
        EXPECT_EQ(info.findChild<QLabel*>("InfoLabel")->text(), "Made by Ann\r\n");
        EXPECT_EQ(info.findChild<QLabel*>("URLLabel")->text(), QString::fromStdString(c.address));
        // Emptied before the click, so the count belongs to this address alone.
        opened.clear();
        Mouse(info.findChild<QLabel*>("URLLabel"), QEvent::MouseButtonRelease, Qt::LeftButton);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
        info.hide();
    }
    // Without a trailer the element does nothing.
    WriteSkin("Plain.bmp", FullSketch(SkinLayout::Top).bitmap());
    ASSERT_TRUE(loader.loadSkin("Plain"));
    // The skin before had information, so this also shows that the old text does not stay behind
    // with the new skin.
    Mouse(Element(21), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(info.isVisible());
}

}  // namespace
}  // namespace tramel
