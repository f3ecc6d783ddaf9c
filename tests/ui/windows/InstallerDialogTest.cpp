/*
 * Checks the setup program's dialog: its layout, the answers it gives and its progress display.
 * BuildMessage lays the dialog out without waiting, so sizes and captions can be read at once.
 * MessageDialog waits for a button, so a test queues a timer first that presses one. The same
 * object also shows copy progress, and a message in between takes over the window.
 */
#include "ui/windows/InstallerDialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace tramel {
namespace {

// Buttons are numbered from the left among those asked for, so the same name can be a different
// button in each message. Null means that there is no such button.
QPushButton* Button(const InstallerDialog& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(name);
}

TEST(InstallerDialog, InstallationMessageHasNoPictureAndPadsToThreeLines) {
    InstallerDialog dialog;
    // Two lines of text get one empty line in front to make three, and each "\n\r" counts as a
    // single break.
    dialog.BuildMessage("Welcome!\n\rThis will setup all files.", InstallerKind::Installation, 'g', ibOK);
    EXPECT_EQ(dialog.windowTitle(), "Tramel Installation");
    EXPECT_EQ(dialog.findChild<QWidget*>("PicPanel")->width(), 10);
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("Memo1")->toPlainText(),
              "\nWelcome!\nThis will setup all files.");
    EXPECT_EQ(dialog.width(), 280);
    EXPECT_EQ(dialog.height(), 100);
    EXPECT_EQ(Button(dialog, "but1")->text(), "&OK");
    // Building again on the same dialog must replace the earlier layout; the wider panel makes
    // room for the picture.
    dialog.BuildMessage("x", InstallerKind::Error, 'e', ibOK);
    EXPECT_EQ(dialog.windowTitle(), "error");
    EXPECT_EQ(dialog.findChild<QWidget*>("PicPanel")->width(), 60);
}

TEST(InstallerDialog, ButtonsInTheirOrderWithTheYesOverride) {
    InstallerDialog dialog;
    dialog.SetYesCaption("&agree");
    dialog.BuildMessage("Install?", InstallerKind::Confirmation, 'e', ibYes | ibNo | ibCancel);
    QPushButton* cancel = Button(dialog, "but1");
    QPushButton* no = Button(dialog, "but2");
    QPushButton* yes = Button(dialog, "but3");
    ASSERT_TRUE(cancel && no && yes);
    EXPECT_EQ(cancel->text(), "&cancel");
    EXPECT_EQ(no->text(), "&no");
    EXPECT_EQ(yes->text(), "&agree");
    // With buttons 70 wide, a distance of 78 leaves a gap of 8.
    EXPECT_EQ(no->x() - cancel->x(), 78);
    EXPECT_EQ(yes->width(), 70);
    // Equal margins on the left and right mean that the row is centred.
    EXPECT_EQ(cancel->x(), dialog.width() - (yes->x() + yes->width()));
}

TEST(InstallerDialog, AButtonAnswersAndEscapeDoesNot) {
    InstallerDialog dialog;
    // Runs once MessageDialog has started its event loop, which blocks this test until a button is
    // pressed.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_TRUE(dialog.isVisible());
        Button(dialog, "but2")->click();  // "&yes"
    });
    EXPECT_EQ(dialog.MessageDialog("Go on?", InstallerKind::Warning, 'e', ibYes | ibNo), mrYes);
    EXPECT_FALSE(Button(dialog, "but1"));
}

TEST(InstallerDialog, CopyProgressShowsWithoutWaitingAndCloses) {
    InstallerDialog dialog;
    dialog.ShowProgress("Dateien werden kopiert...", 30, 'g');
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Kopieren");
    EXPECT_EQ(dialog.width(), 280);
    EXPECT_EQ(dialog.height(), 100);
    auto* bar = dialog.findChild<QProgressBar*>("ProgressBar1");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->height(), 15);
    EXPECT_EQ(bar->value(), 30);
    dialog.SetProgress(80);
    EXPECT_EQ(bar->value(), 80);
    EXPECT_FALSE(Button(dialog, "but1"));

    // A message in between closes the progress window; the caller shows it again afterwards.
    QTimer::singleShot(0, &dialog, [&dialog] { Button(dialog, "but1")->click(); });
    dialog.MessageDialog("retry?", InstallerKind::Error, 'e', ibOK);
    // isVisibleTo ignores that the dialog itself is closed and tells whether the bar would show
    // with it.
    EXPECT_FALSE(bar->isVisibleTo(&dialog));
    dialog.ShowProgress("Copying files...", 50, 'e');
    EXPECT_EQ(dialog.windowTitle(), "copy");
    dialog.CloseProgress();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(bar->isVisibleTo(&dialog));
}

}  // namespace
}  // namespace tramel
