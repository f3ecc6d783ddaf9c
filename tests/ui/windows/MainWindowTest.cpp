/*
 * Drives the main window as a user and the download slots would, and reads the outcome back from
 * its widgets. The fixture builds a new window for each test and collects the links it hands to
 * its drop handler. Tests reach widgets, menus and actions by object name, send Qt events straight
 * to them and compare what is shown, checked or enabled, or which callback ran. Handlers have to
 * be registered before the event that should reach them. Menus opened by one step are hidden again
 * before the next, because a menu left open would spoil the following visibility checks.
 */
#include "ui/windows/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QUrl>

#include "support/TempDir.h"
#include "ui/windows/ConnectionList.h"

namespace tramel {
namespace {

// Gives the raw UTF-16 code units in the machine's byte order, with no byte order mark and no
// terminator. size() counts code units, so the byte length is twice that: "Page A" has 6 units and
// gives 12 bytes. QByteArray copies the bytes, so the result outlives `text`.
QByteArray Utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// GoogleTest constructs this fixture anew for each TEST_F, so rows, handlers and recorded links
// never carry over from one test to the next.
class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() {
        // An entry without a command stays disabled, so Import gets one that does nothing.
        window.SetCommandHandler("Import", [] {});
        // The members are all constructed before this body runs, so `dropped` exists by the time
        // the handler can be called, although it is declared after the window.
        window.SetDropHandler([this](const DroppedLink& link) { dropped.push_back(link); });
    }
    // The lookup goes by object name and gives null if the list is renamed; the tests use the
    // pointer without checking it.
    QTreeWidget* List() { return window.findChild<QTreeWidget*>("ListView1"); }
    // Fills slots 1 to 3 in order, so the row index is the slot number minus one: topLevelItem(1)
    // is slot 2.
    void StartThree() {
        for (int slot = 1; slot <= 3; ++slot)
            window.Connections().SlotStarted(slot, "http://h/" + std::to_string(slot),
                                             "http://h/" + std::to_string(slot));
    }
    // Drops `data` on the window as the desktop does: enter, then drop.
    bool Drop(QMimeData* data) {
        const QPointF at(window.width() / 2, window.height() - 20);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        // sendEvent delivers before it returns, so the verdict can be read from the event object
        // on the next line.
        QCoreApplication::sendEvent(&window, &enter);
        // Qt sends no drop to a widget that refused the drag, so a refused enter ends here. False
        // therefore means that either of the two steps was refused. The caller keeps ownership of
        // `data` in both cases.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        return drop.isAccepted();
    }

    // Declared before the window so that the folder is still there while the window is destroyed;
    // members go in reverse order.
    test::TempDir tmp;
    TDownloadform window;
    std::vector<DroppedLink> dropped;
};

// Sends each kind of data through the window twice, once as a drop and once from the clipboard,
// and expects the same link both times. A link is the address, the title and the path of the file
// it came from; the path is empty when the data held the address itself. Without a title the
// address serves as one, as in the plain text case.
TEST_F(MainWindowTest, EveryKindOfDropAndPasteHandsOverItsLink) {
    // The title of a link file comes from its file name without the extension: "Pictures.url"
    // gives "Pictures", "News.desktop" gives "News".
    const auto shortcut = tmp.Write("Pictures.url", "[InternetShortcut]\r\nURL=http://h/pics/\r\n");
    const auto desktop = tmp.Write("News.desktop", "[Desktop Entry]\nType=Link\nURL=https://h/news\n");
    // Here the folder is dropped, not the file: the title becomes the folder's name "import",
    // while the path in the link is that of the file found inside.
    const auto marker = tmp.Write("import/Tramel.url", "[InternetShortcut]\r\nURL=http://h/old/\r\n");
    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
        DroppedLink link;
    } cases[] = {
        {"text/x-moz-url with its title",
         [](QMimeData& d) { d.setData("text/x-moz-url", Utf16("http://h/a.htm\nPage A")); },
         {"http://h/a.htm", "Page A", ""}},
        {"_NETSCAPE_URL",
         [](QMimeData& d) { d.setData("_NETSCAPE_URL", "http://h/b.htm\nPage B"); },
         {"http://h/b.htm", "Page B", ""}},
        {"text/uri-list",
         [](QMimeData& d) { d.setUrls({QUrl("https://h/c.htm")}); },
         {"https://h/c.htm", "https://h/c.htm", ""}},
        {"plain text",
         [](QMimeData& d) { d.setText("http://h/d.htm"); },
         {"http://h/d.htm", "http://h/d.htm", ""}},
        {".url file",
         [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(QString::fromStdString(shortcut.string()))}); },
         {"http://h/pics/", "Pictures", shortcut.string()}},
        {".desktop file",
         [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(QString::fromStdString(desktop.string()))}); },
         {"https://h/news", "News", desktop.string()}},
        {"folder with Tramel.url",
         [&](QMimeData& d) {
             // The name is appended with no separator, so this relies on dir() ending in one.
             d.setUrls({QUrl::fromLocalFile(QString::fromStdString(tmp.dir() + "import"))});
         },
         {"http://h/old/", "import", marker.string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropped.clear();
        // Allocated on the heap because the clipboard takes ownership of it below; an object on
        // the stack would be deleted twice.
        auto* data = new QMimeData;
        c.fill(*data);
        EXPECT_TRUE(Drop(data));
        // An assertion that ends the test, since the next line would read past the end of an empty
        // vector.
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(dropped[0], c.link);

        // Emptied so that the paste cannot pass on the entry that the drop left behind.
        dropped.clear();
        QApplication::clipboard()->setMimeData(data);  // takes it
        window.PasteLink();
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(dropped[0], c.link);
    }
}

// Drops run in a fixed order against one growing record: the single entry from the accepted drop
// shows that the refused ones never reached the handler.
TEST_F(MainWindowTest, WhatHoldsNoLinkIsRefusedAndSoIsADropWhileAnImportRuns) {
    QMimeData words;
    words.setText("no address here");
    EXPECT_FALSE(Drop(&words));
    QMimeData link;
    link.setText("http://h/a.htm");
    // This is the state the window is in during an import; the same data is refused now and
    // accepted once it is switched back.
    window.SetImportEnabled(false);
    EXPECT_FALSE(Drop(&link));
    window.SetImportEnabled(true);
    EXPECT_TRUE(Drop(&link));
    EXPECT_EQ(dropped.size(), 1u);
    // The report dragged out of the window and dropped back is not imported.
    QMimeData report;
    // The data has the same form as the accepted x-moz-url case, an address, a line feed and a
    // title, so the refusal must come from its content. The count stays at 1.
    report.setData("text/x-moz-url", Utf16("file:///home/u/dl/all.htm\nTramel Report - site.trc"));
    EXPECT_FALSE(Drop(&report));
    EXPECT_EQ(dropped.size(), 1u);
}

// Cancel hands over all chosen slots in one call, while retry gets a single slot. The handlers
// write to locals of the test, so they are set before any command is triggered.
TEST_F(MainWindowTest, CancelActsOnEverySelectedRowAndRetryOnTheFocusedOne) {
    std::vector<int> cancelled, retried;
    window.Connections().OnCancel([&](const std::vector<int>& chosen) { cancelled = chosen; });
    window.Connections().OnRetry([&](int slot) { retried.push_back(slot); });
    StartThree();
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_NE(window.findChild<QWidget*>("pan" + QString::number(slot)), nullptr) << slot;

    // Makes the second row the current one, which belongs to slot 2.
    List()->setCurrentItem(List()->topLevelItem(1));
    window.findChild<QAction*>("ListviewRetry")->trigger();
    EXPECT_EQ(retried, std::vector<int>{2});

    List()->selectAll();
    window.findChild<QAction*>("ListviewCancel")->trigger();
    EXPECT_EQ(cancelled, (std::vector<int>{1, 2, 3}));
    // The rows leave with the command itself, before any slot has been freed.
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    // The slots report back later; their panels go then, and nothing is left behind.
    for (int slot = 1; slot <= 3; ++slot) window.Connections().SlotFreed(slot);
    // No event loop has turned since SlotFreed, so the panel has to leave the object tree at once;
    // a deferred deletion would still be found here.
    EXPECT_EQ(window.findChild<QWidget*>("pan1"), nullptr);
}

// The three progress texts land in columns 1 to 3 of the slot's row, and the third also appears in
// the label of the slot's own panel. Freeing the slot removes both the row and the panel.
TEST_F(MainWindowTest, RowsShowProgressAndGoWhenTheirSlotIsFreed) {
    StartThree();
    window.Connections().ProgressChanged(2, {"|||||..... (50)", "0:05s", "5K / 10K"});
    // This pointer is good only until slot 2 is freed below; nothing reads the row after that.
    QTreeWidgetItem* row = List()->topLevelItem(1);
    EXPECT_EQ(row->text(1), "|||||..... (50)");
    EXPECT_EQ(row->text(2), "0:05s");
    EXPECT_EQ(row->text(3), "5K / 10K");
    EXPECT_EQ(window.findChild<QLabel*>("labcount2")->text(), "5K / 10K");
    window.Connections().SlotFreed(2);
    EXPECT_EQ(List()->topLevelItemCount(), 2);
    EXPECT_EQ(window.findChild<QWidget*>("pan2"), nullptr);
    window.Connections().TitleChanged("0/3", "0/3 - site.trc - Tramel");
}

TEST_F(MainWindowTest, ColumnsFitTheWidthAndTheStripFollowsIt) {
    // The window has to be visible, since a scroll bar in a hidden window reports itself invisible
    // whatever the layout does.
    window.show();
    for (int width : {300, 420, 800}) {
        SCOPED_TRACE(width);
        window.resize(width, 300);
        // Lets the layout and resize events that are still queued run, so that the widths below
        // belong to the new size.
        QCoreApplication::processEvents();
        int columns = 0;
        for (int column = 0; column < 4; ++column) columns += List()->columnWidth(column);
        EXPECT_LE(columns, List()->viewport()->width());
        EXPECT_FALSE(List()->horizontalScrollBar()->isVisible());
        auto* options = window.findChild<QPushButton*>("ShowPopup2");
        // right() is the last pixel inside the button, so at width 300 it must be 288 or more: at
        // most 11 pixels remain up to the window's last pixel, 299.
        EXPECT_GE(options->geometry().right(), window.width() - 12);  // at the right edge
    }
    EXPECT_EQ(window.minimumWidth(), 300);
    window.hide();
}

// Registering a command is what enables an entry, for menu actions and buttons alike.
// allenabled(false) then overrules even a button that has its command.
TEST_F(MainWindowTest, EntriesWithoutACommandStayDisabled) {
    EXPECT_FALSE(window.findChild<QAction*>("showreport1")->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>("addConnection")->isEnabled());
    window.SetCommandHandler("showreport1", [] {});
    EXPECT_TRUE(window.findChild<QAction*>("showreport1")->isEnabled());
    int added = 0;
    window.SetCommandHandler("addConnection", [&added] { ++added; });
    // click() does nothing on a disabled button, so the count of 1 proves that the command both
    // enabled the button and is what it runs.
    window.findChild<QPushButton*>("addConnection")->click();
    EXPECT_EQ(added, 1);
    window.allenabled(false);
    EXPECT_FALSE(window.findChild<QPushButton*>("addConnection")->isEnabled());
    window.allenabled(true);
    EXPECT_TRUE(window.findChild<QPushButton*>("addConnection")->isEnabled());
}

TEST_F(MainWindowTest, ClosingAsksAndRunsTheClosingWorkOnce) {
    int asked = 0, closed = 0;
    bool mayClose = false;
    // The comma expression counts the question and then answers with the current `mayClose`. Both
    // handlers capture by reference, so the test can change the answer between two attempts.
    window.SetCloseHandlers([&] { return ++asked, mayClose; }, [&] { ++closed; });
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    mayClose = true;
    EXPECT_TRUE(window.close());
    // The question comes with each attempt, the closing work only after a yes: two attempts,
    // refused then allowed, give 2 questions and 1 run.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(window.Closing());
}

// The right button on Import opens the import menu alone; elsewhere on the window it opens the help menu.
TEST_F(MainWindowTest, RightButtonOpensTheImportMenuOnImportAndTheHelpMenuElsewhere) {
    window.show();
    auto* importMenu = window.findChild<QMenu*>("PopupMenu1");
    auto* import = window.findChild<QPushButton*>("Import");
    QContextMenuEvent onImport(QContextMenuEvent::Mouse, QPoint(5, 5), import->mapToGlobal(QPoint(5, 5)));
    // Qt passes a context menu event that a widget ignores on to its parent, so the closed help
    // menu also shows that the button kept the event for itself.
    QCoreApplication::sendEvent(import, &onImport);
    EXPECT_TRUE(importMenu->isVisible());
    EXPECT_FALSE(window.helpMenu()->isVisible());
    // Closed by hand, as the second half expects the import menu not to be visible.
    importMenu->hide();
    auto* strip = window.findChild<QWidget*>("SkinPanel");
    QContextMenuEvent onStrip(QContextMenuEvent::Mouse, QPoint(2, 2), strip->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(strip, &onStrip);
    EXPECT_TRUE(window.helpMenu()->isVisible());
    EXPECT_FALSE(importMenu->isVisible());
    window.helpMenu()->hide();
    window.hide();
}

// Either button opens the options menu (Shift: the report menu); "use existing window" shows its setting,
// and shows it off while Ctrl is held without changing it.
TEST_F(MainWindowTest, OptionsMenuOpensByEitherButtonAndShowsTheReuseSettingUnlessCtrlIsHeld) {
    struct Case {
        const char* what;
        bool right;
        Qt::KeyboardModifiers held;
        bool setting;
        const char* menu;
        bool shown;  // the check mark of "use existing window"
    };
    const Case cases[] = {
        {"left", false, Qt::NoModifier, true, "PopupMenu2", true},
        {"right", true, Qt::NoModifier, true, "PopupMenu2", true},
        {"left with Ctrl", false, Qt::ControlModifier, true, "PopupMenu2", false},
        {"right with Ctrl", true, Qt::ControlModifier, true, "PopupMenu2", false},
        {"setting off", false, Qt::NoModifier, false, "PopupMenu2", false},
        {"left with Shift", false, Qt::ShiftModifier, true, "ReportPopup", true},
    };
    window.show();
    auto* options = window.findChild<QPushButton*>("ShowPopup2");
    auto* reuse = window.findChild<QAction*>("useexistingwindow1");
    for (const Case& c : cases) {
        window.SetChecked("useexistingwindow1", c.setting);
        const QPoint at(3, 3);
        // The right button arrives as a context menu event and the left one as a mouse press, so
        // the left menu has to open on the press, before any release.
        if (c.right) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, options->mapToGlobal(at), c.held);
            QCoreApplication::sendEvent(options, &event);
        } else {
            QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(options->mapToGlobal(at)),
                              Qt::LeftButton, Qt::LeftButton, c.held);
            QCoreApplication::sendEvent(options, &event);
        }
        auto* menu = window.findChild<QMenu*>(c.menu);
        EXPECT_TRUE(menu->isVisible()) << c.what;
        EXPECT_FALSE(window.helpMenu()->isVisible()) << c.what;
        EXPECT_EQ(reuse->isChecked(), c.shown) << c.what;
        menu->hide();
        // Ctrl only changes what the menu shows: the next menu without it shows the setting again.
        QContextMenuEvent plain(QContextMenuEvent::Mouse, at, options->mapToGlobal(at));
        QCoreApplication::sendEvent(options, &plain);
        // In the case "left with Ctrl" the check mark was off a moment ago and must now be on
        // again, since the stored setting is still true.
        EXPECT_EQ(reuse->isChecked(), c.setting) << c.what;
        // The plain right click opens this menu in every case, also in the Shift case, where the
        // menu hidden above was another one.
        window.findChild<QMenu*>("PopupMenu2")->hide();
    }
    window.hide();
}

// Switching "use existing window" or "use password" shows the switch's menu again, with the new state.
TEST_F(MainWindowTest, AToggleEntryShowsItsMenuAgain) {
    window.show();
    for (const auto& [entry, menuName] :
         {std::pair{"useexistingwindow1", "PopupMenu2"}, std::pair{"usepassword", "PopupMenu1"}}) {
        bool stored = false;
        // A checkable action flips before it reports its trigger, so the handler already reads the
        // new state: set to true above, it finds false.
        window.SetCommandHandler(entry, [&] { stored = window.Checked(entry); });
        window.SetChecked(entry, true);
        auto* menu = window.findChild<QMenu*>(menuName);
        window.findChild<QAction*>(entry)->trigger();
        EXPECT_FALSE(stored) << entry;
        // Gives a showing that was only queued by the trigger the chance to happen before the
        // check.
        QCoreApplication::processEvents();
        EXPECT_TRUE(menu->isVisible()) << entry;
        EXPECT_FALSE(window.findChild<QAction*>(entry)->isChecked()) << entry;
        menu->hide();
    }
    window.hide();
}

// "process permanent todo-list" is offered only while there are permanent links to process.
TEST_F(MainWindowTest, PermanentListEntryIsEnabledOnlyWithPermanentLinks) {
    window.show();
    bool links = false;
    // Without a command the entry would stay disabled whatever the query answers.
    window.SetCommandHandler("processpermanenttodolist1", [] {});
    // The window is not told when `links` changes; it has to ask again whenever the menu opens.
    window.SetPermanentLinksQuery([&links] { return links; });
    auto* importMenu = window.findChild<QMenu*>("PopupMenu1");
    auto* entry = window.findChild<QAction*>("processpermanenttodolist1");
    auto* import = window.findChild<QPushButton*>("Import");
    // Off, on and off again, so that the entry must be switched in both directions.
    for (bool have : {false, true, false}) {
        links = have;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), import->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(import, &event);
        EXPECT_TRUE(importMenu->isVisible());
        EXPECT_EQ(entry->isEnabled(), have);
        importMenu->hide();
    }
    window.hide();
}

}  // namespace
}  // namespace tramel
