/*
 * Checks the one dialog that serves messages, selections and progress in turn. The Build methods
 * only lay the dialog out, so a test can measure it straight away. MessageDialog and
 * SelectionDialog block in a modal loop until answered, so the test must queue its clicks with
 * WhenShown beforehand. ShowProgress returns at once and leaves the dialog open. Several tests
 * reuse one dialog on purpose, to show that options, buttons and wrapping of an earlier use do not
 * leak into the next.
 */
#include "ui/windows/MessageDialog.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <set>

namespace tramel {
namespace {

// Names count from the left: cancel comes first and the confirming button last, so OK with cancel
// is but2. An extra button takes but1 and moves the others on. The result is null when there is no
// such button, which the tests use to see that the buttons are gone.
QPushButton* Button(const Tform2& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(name);
}

// Runs `act` once the modal loop of the dialog is running. A dialog that `act` leaves open is cancelled,
// so that a broken button fails its test instead of hanging the run.
void WhenShown(Tform2& dialog, std::function<void()> act) {
    // A timer of zero fires only when an event loop runs, here that of the blocking call that
    // follows. `act` is moved into the closure because this function returns long before; what
    // `act` captures by reference must live until the blocking call returns. With the dialog as
    // context the timer is dropped if the dialog goes first.
    QTimer::singleShot(0, &dialog, [&dialog, act = std::move(act)] {
        EXPECT_TRUE(dialog.isVisible());
        act();
        if (dialog.isVisible()) dialog.reject();
    });
}

TEST(Tform2, OneLineShowsAsTwoWithTheFirstEmpty) {
    Tform2 dialog;
    dialog.BuildMessage("  hello  ", MsgKind::Information, 'e', mbOK, {});
    // The spaces around the text are cut off and an empty line goes before it, so "  hello  "
    // becomes "\nhello".
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "\nhello");
    EXPECT_EQ(dialog.windowTitle(), "information");
    EXPECT_EQ(Button(dialog, "but1")->text(), "&ok");
    // The picture's column is 60 pixels wide here, against 10 for MsgKind::Message in the German
    // test below.
    EXPECT_EQ(dialog.findChild<QWidget*>("PicPanel")->width(), 60);
    EXPECT_EQ(dialog.findChild<QWidget*>("BottomPanel")->height(), 30);
}

// The row runs cancel, no, yes, whatever the order of the flags in the call.
TEST(Tform2, ButtonsInOrderWithCustomCaptionsWidthsAndCentredRow) {
    Tform2 dialog;
    DialogOptions options;
    options.yesCaption = "&save";
    options.noCaption = "&delete list";
    dialog.BuildMessage("Close?", MsgKind::Confirmation, 'e', mbYes | mbNo | mbCancel, options);
    QPushButton* cancel = Button(dialog, "but1");
    QPushButton* no = Button(dialog, "but2");
    QPushButton* yes = Button(dialog, "but3");
    ASSERT_TRUE(cancel && no && yes);
    EXPECT_EQ(cancel->text(), "&cancel");
    EXPECT_EQ(no->text(), "&delete list");
    EXPECT_EQ(yes->text(), "&save");
    // The longer caption widens this button to 82 pixels; the cancel button keeps 70, as the
    // position check below implies with its gap of 8.
    EXPECT_EQ(no->width(), 82);
    EXPECT_EQ(cancel->height(), 21);
    EXPECT_LT(cancel->x(), no->x());
    EXPECT_EQ(no->x(), cancel->x() + 70 + 8);
    // Left margin equals right margin.
    EXPECT_EQ(cancel->x(), dialog.width() - (yes->x() + yes->width()));  // centred
    EXPECT_EQ(dialog.windowTitle(), "confirmation");
}

TEST(Tform2, GermanCaptionsAndATitleInsteadOfTheKind) {
    Tform2 dialog;
    DialogOptions options;
    options.title = "Tramel";
    dialog.BuildMessage("x", MsgKind::Warning, 'g', mbOK | mbCancel, options);
    EXPECT_EQ(dialog.windowTitle(), "Tramel");
    EXPECT_EQ(Button(dialog, "but1")->text(), "&Abbrechen");
    EXPECT_EQ(Button(dialog, "but2")->text(), "&OK");
    // The same dialog is built again with empty options: the title "Tramel" must not survive, so
    // the heading falls back to the German word for the kind.
    dialog.BuildMessage("x", MsgKind::Message, 'g', mbOK, {});
    EXPECT_EQ(dialog.windowTitle(), "Mitteilung");
    EXPECT_EQ(dialog.findChild<QWidget*>("PicPanel")->width(), 10);
}

// The limit is read from the screen at run time. The test presumes a screen too low for sixty
// lines; only then is the height capped and the scroll bar switched on.
TEST(Tform2, SixtyLinesFillTheScreenHeightLessFortyWithAScrollBar) {
    Tform2 dialog;
    std::string text;
    for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "\r\n";
    dialog.BuildMessage(text, MsgKind::Information, 'e', mbOK, {});
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    EXPECT_EQ(dialog.height(), screenHeight - 40);
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(dialog.width(), 250 + 25);
}

TEST(Tform2, PressingAButtonReturnsItsResult) {
    Tform2 dialog;
    // Of yes and no, no is but1 and yes is but2. Queued first, because the next line does not
    // return before a button is pressed.
    WhenShown(dialog, [&] { Button(dialog, "but2")->click(); });
    EXPECT_EQ(dialog.MessageDialog("Load?", MsgKind::Confirmation, 'e', mbYes | mbNo), mrYes);
    EXPECT_FALSE(Button(dialog, "but1"));  // the buttons are freed afterwards
}

// Escape gives mrCancel although the buttons offered are only yes and no, so callers must expect a
// result they did not ask for.
TEST(Tform2, EscapeAnswersCancel) {
    Tform2 dialog;
    WhenShown(dialog, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
    });
    EXPECT_EQ(dialog.MessageDialog("Load?", MsgKind::Confirmation, 'e', mbYes | mbNo), mrCancel);
}

// The extra button stands first in the row and does not end the modal loop: its click runs the
// action and the dialog stays open until OK is pressed.
TEST(Tform2, ExtraButtonRunsItsActionAndKeepsTheDialogOpen) {
    Tform2 dialog;
    int runs = 0;
    DialogOptions options;
    options.extraCaption = "choose &dir.";
    options.extraAction = [&runs] { ++runs; };
    // The default button is named by its result code, not by its place in the row, which the extra
    // button shifts.
    options.defaultButton = mrOk;
    WhenShown(dialog, [&] {
        EXPECT_TRUE(Button(dialog, "but2")->isDefault());
        Button(dialog, "but1")->click();
        EXPECT_TRUE(dialog.isVisible());
        Button(dialog, "but2")->click();
    });
    EXPECT_EQ(dialog.MessageDialog("Dir?", MsgKind::Confirmation, 'e', mbOK, options), mrOk);
    EXPECT_EQ(runs, 1);
}

TEST(Tform2, AskAgainBoxAddsTwentyPixelsAndReportsItsState) {
    Tform2 dialog;
    DialogOptions options;
    options.askAgain = true;
    dialog.BuildMessage("x", MsgKind::Information, 'e', mbOK, options);
    // Kept now, because the next build resizes the same dialog.
    const int withBox = dialog.height();
    EXPECT_EQ(dialog.findChild<QWidget*>("BottomPanel")->height(), 50);
    EXPECT_EQ(dialog.findChild<QCheckBox*>("CheckBox")->text(), "ask next time again ?");
    dialog.BuildMessage("x", MsgKind::Information, 'e', mbOK, {});
    // The box needs 20 pixels: the bottom panel grows from 30 to 50 and the dialog by the same
    // amount.
    EXPECT_EQ(withBox, dialog.height() + 20);

    WhenShown(dialog, [&] {
        dialog.findChild<QCheckBox*>("CheckBox")->setChecked(false);
        Button(dialog, "but1")->click();
    });
    dialog.MessageDialog("x", MsgKind::Information, 'e', mbOK, options);
    // The answer stays readable after the dialog has closed.
    EXPECT_FALSE(dialog.AskAgainResult());
    // isVisible() would be false for any child of a closed dialog. isVisibleTo() asks whether the
    // box would show if the dialog did, so it proves that the box itself was hidden.
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("CheckBox")->isVisibleTo(&dialog));
}

const std::vector<std::string> kItems{"\"http://a/\";\"\";\"First\"", "\"http://b/\";\"\";\"\"",
                                      "\"http://c/\";\"\";\"Third\""};

// Items start checked, so unchecking the middle one leaves the first and third. What comes back
// are the complete lines that were passed in, not the texts shown in the list.
TEST(Tform2, SelectionReturnsTheCheckedItemsInOrder) {
    Tform2 dialog;
    WhenShown(dialog, [&] {
        auto* list = dialog.findChild<QListWidget*>("CheckListBox");
        // A failed assertion leaves only this lambda; WhenShown then cancels the open dialog and
        // the test goes on.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(1)->text(), "http://b/");
        list->item(1)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(dialog.windowTitle(), "Please choose...");
        Button(dialog, "but2")->click();  // "&load"
    });
    EXPECT_EQ(dialog.SelectionDialog(kItems, "Load these?", 'e'),
              (std::vector<std::string>{kItems[0], kItems[2]}));
}

TEST(Tform2, SelectionCancelAndEmptyListReturnNothing) {
    Tform2 dialog;
    WhenShown(dialog, [&] { Button(dialog, "but1")->click(); });
    EXPECT_TRUE(dialog.SelectionDialog(kItems, "Load these?", 'g').empty());
    // Nothing is queued to close a dialog here, so an empty list has to return without entering
    // the modal loop.
    EXPECT_TRUE(dialog.SelectionDialog({}, "nothing", 'e').empty());
}

TEST(Tform2, SelectionDoubleClickTogglesTheSelectedItems) {
    Tform2 dialog;
    dialog.BuildSelection(kItems, "Load these?", 'e');
    auto* list = dialog.findChild<QListWidget*>("CheckListBox");
    list->item(0)->setSelected(true);
    // Both items remain selected only because the list allows several; with single selection this
    // would drop the first.
    list->item(2)->setSelected(true);
    // The signal names item 0 alone, yet item 2 is toggled too: the selection counts, not the
    // clicked item. Both go from checked to unchecked, which leaves item 1.
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(dialog.CheckedItems(), (std::vector<std::string>{kItems[1]}));
}

TEST(Tform2, ProgressShowsWithoutWaitingAndAMessageClosesIt) {
    Tform2 dialog;
    dialog.ShowProgress("Copying", 40, 'e');
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.height(), 75);
    EXPECT_EQ(dialog.windowTitle(), "progress ...");
    // The bar belongs to the dialog and outlasts each rebuild, so this pointer is used down to the
    // end of the test. The buttons are made anew and must be looked up each time.
    auto* bar = dialog.findChild<QProgressBar*>("ProgressBar1");
    EXPECT_EQ(bar->value(), 40);
    dialog.SetProgress(70);
    EXPECT_EQ(bar->value(), 70);

    int stops = 0;
    DialogOptions options;
    options.extraCaption = "&stop";
    options.extraAction = [&stops] { ++stops; };
    // Called while the first progress is still open, which it replaces. The button row adds 15
    // pixels to the height, from 75 to 90.
    dialog.ShowProgress("Copying", 0, 'g', options);
    EXPECT_EQ(dialog.height(), 90);
    EXPECT_EQ(dialog.windowTitle(), "Fortschritt ...");
    Button(dialog, "but1")->click();
    EXPECT_EQ(stops, 1);

    // By the time this runs, but1 is the message's OK button: the stop button of the progress has
    // been replaced.
    WhenShown(dialog, [&] { Button(dialog, "but1")->click(); });
    dialog.MessageDialog("done", MsgKind::Information, 'e', mbOK);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(Button(dialog, "but1"));

    // Progress has to work again after a message used the dialog.
    dialog.ShowProgress("again", 10, 'e');
    dialog.CloseProgress();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(bar->isVisibleTo(&dialog));
}

// One dialog follows another at once (the progress of a skin load, then its error, then the next
// message): each showing is a native window the window manager has never seen, since a window shown
// again before the window manager has taken in its hiding can stay unmapped while the program waits.
TEST(Tform2, EveryShowingGetsANewNativeWindow) {
    Tform2 dialog;
    dialog.ShowProgress("loading Skin...", 0, 'e');
    // Recorded while the dialog is on screen. winId() creates a native window when there is none,
    // so asking a hidden dialog would itself break the rule under test.
    std::vector<WId> shown{dialog.winId()};
    dialog.CloseProgress();
    // Qt sets this attribute as long as a widget has a native window; reading it does not create
    // one.
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_WState_Created)) << "a hidden dialog keeps no native window";
    for (const char* text : {"Cannot display the choosen skin 'bad.bmp' !", "and the next one"}) {
        WhenShown(dialog, [&] {
            shown.push_back(dialog.winId());
            Button(dialog, "but1")->click();
        });
        EXPECT_EQ(dialog.MessageDialog(text, MsgKind::Error, 'e', mbOK), mrOk);
        EXPECT_FALSE(dialog.testAttribute(Qt::WA_WState_Created));
    }
    // This progress is left open, so the message below has to replace a visible dialog and still
    // get a new window.
    dialog.ShowProgress("loading Skin...", 0, 'e');
    shown.push_back(dialog.winId());
    WhenShown(dialog, [&] {
        shown.push_back(dialog.winId());
        Button(dialog, "but1")->click();
    });
    dialog.MessageDialog("closes the progress", MsgKind::Error, 'e', mbOK);
    // One progress, two messages, another progress and the message that closes it make 5.
    ASSERT_EQ(shown.size(), 5u);
    // A set drops duplicates, so equal sizes mean that no two showings shared a window.
    EXPECT_EQ(std::set<WId>(shown.begin(), shown.end()).size(), shown.size());
}

// A line longer than the widest window wraps; the window is as tall as the lines it then shows, so
// neither the last word nor a word wrapped onto its own line is hidden behind the buttons.
TEST(Tform2, LongLinesWrapAndTheHeightCountsTheWrappedLines) {
    const std::pair<char, std::string> cases[] = {
        {'e',
         "The file could not be saved in the download directory, because the drive has not enough free "
         "space left for it. Please free some space on the drive or choose another directory and then try "
         "again!\r\nSecond line."},
        {'g',
         "Die Datei konnte nicht im Download-Verzeichnis gespeichert werden, weil auf dem Laufwerk nicht "
         "mehr genügend freier Speicherplatz vorhanden ist. Bitte schaffen Sie Platz oder wählen Sie ein "
         "anderes Verzeichnis und versuchen Sie es dann noch einmal!\r\nZweite Zeile."},
    };
    for (const auto& [lang, text] : cases) {
        SCOPED_TRACE(lang);
        Tform2 dialog;
        dialog.BuildMessage(text, MsgKind::Error, lang, mbOK, {});
        dialog.show();
        // Wrapping depends on the final width, which is settled only after the show and layout
        // events have run.
        QCoreApplication::processEvents();
        auto* memo = dialog.findChild<QPlainTextEdit*>("Memo1");
        // For a plain text edit the document height is counted in lines, not in pixels, hence the
        // multiplication with the line spacing below.
        const int shownLines = static_cast<int>(memo->document()->documentLayout()->documentSize().height());
        const int lineHeight = memo->fontMetrics().lineSpacing();
        // Each text has two lines of its own, so more than three can come only from wrapping.
        EXPECT_GT(shownLines, 3);  // the long line did wrap
        EXPECT_LE(shownLines * lineHeight, memo->viewport()->height());
        // The memo's position is relative to its panel, so the panel's own offset is added before
        // it is compared with the top of the button row.
        EXPECT_LE(memo->geometry().bottom() + dialog.findChild<QWidget*>("MemoListPanel")->y(),
                  dialog.findChild<QWidget*>("BottomPanel")->y());
        EXPECT_LE(dialog.width(), 500);
        dialog.hide();
    }
}

TEST(Tform2, TheSelectionTextShowsEveryWrappedLineAboveTheList) {
    const std::pair<char, std::string> cases[] = {
        {'e', "There are 2 activated entries in the permanent loading list.\r\nLoad them now?"},
        {'g',
         "Es befinden sich 2 aktivierte Einträge in der permanenten Ladeliste, die heute noch nicht "
         "geladen wurden, weil das Programm seit gestern nicht gestartet war.\r\nJetzt laden?"},
    };
    for (const auto& [lang, text] : cases) {
        SCOPED_TRACE(lang);
        Tform2 dialog;
        // A message before leaves its wrap mode behind: the selection must not inherit it.
        dialog.BuildMessage("short", MsgKind::Information, lang, mbOK, {});
        dialog.BuildSelection({"a;;Daily news;", "b;;Weather;"}, text, lang);
        dialog.show();
        QCoreApplication::processEvents();
        auto* memo = dialog.findChild<QPlainTextEdit*>("Memo1");
        const int shownLines = static_cast<int>(memo->document()->documentLayout()->documentSize().height());
        // Both texts contain one line break, so two lines are the least that may appear.
        EXPECT_GE(shownLines, 2);
        EXPECT_LE(shownLines * memo->fontMetrics().lineSpacing(), memo->viewport()->height());
        // A scroll range of 0 means that the whole text fits; the policy of the scroll bar does
        // not matter for this.
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << "a line is hidden";
        EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0) << "a line is cut";
        dialog.hide();
    }
}

// An unnamed default is filled in only if a single button closes the dialog. With yes and no and
// none named, Enter presses nothing, WhenShown cancels the dialog and the result is mrCancel.
TEST(Tform2, EnterPressesTheDefaultButtonNotTheFirstInTheRow) {
    struct Case {
        const char* name;
        int buttons;
        bool extra;
        int defaultButton;
        int result;  // after Enter (Cancel: Enter pressed nothing and the dialog was cancelled)
    } cases[] = {{"named default after the extra button", mbOK, true, mrOk, mrOk},
                 {"only one closing button", mbOK, true, -1, mrOk},
                 {"named default among three", mbYes | mbNo | mbCancel, false, mrYes, mrYes},
                 {"two choices and none named", mbYes | mbNo, false, -1, mrCancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tform2 dialog;
        DialogOptions options;
        int extraRuns = 0;
        if (c.extra) {
            options.extraCaption = "choose &dir.";
            options.extraAction = [&extraRuns] { ++extraRuns; };
        }
        options.defaultButton = c.defaultButton;
        WhenShown(dialog, [&dialog] {
            // Keys go to the widget with the focus, as from a real keyboard, and reach the dialog
            // only if that widget ignores them. Without a focus widget the dialog gets the key
            // directly.
            QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
        });
        EXPECT_EQ(dialog.MessageDialog("Question?", MsgKind::Confirmation, 'e', c.buttons, options),
                  c.result);
        // Push buttons in a Qt dialog can take over Enter by themselves unless this is switched
        // off, and the extra button is the first in the row, so it is the one that could run by
        // mistake.
        EXPECT_EQ(extraRuns, 0);
    }
}

}  // namespace
}  // namespace tramel
