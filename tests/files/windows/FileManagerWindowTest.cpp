/*
 * Drives the file manager window as a user does, by dropping local files on its buttons or
 * clicking them, and checks the files on disk, the messages asked and the number of reports
 * written. The fixture builds one import on disk and ties window, rename dialog and file manager
 * together; the manager calls back into the fixture to count reports and to ask the window whether
 * it may write them at once. Answers for the prompter have to be queued before the event that
 * raises the question.
 */
#include "files/windows/FileManagerWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "files/FileManager.h"
#include "files/FileTexts.h"
#include "files/FilesRig.h"
#include "files/windows/RenameDialog.h"

namespace tramel {
namespace {

class FileManagerWindowTest : public testing::Test, protected test::FilesRig {
protected:
    // The import has a page and one linked page in its own folder. Binding waits for the
    // constructor body because window, dialog and manager all have to exist by then.
    FileManagerWindowTest() {
        AddImport("day1", "Site", "http://h/index.html", "index.html", {"index.html-links/a.htm"});
        window.Bind(manager, rename, prompter, lang);
        rename.Bind(manager, prompter, lang);
    }

    QPushButton* Button(const char* name) { return window.findChild<QPushButton*>(name); }

    // Drops the local file `relative` on the button `name` and lets the drop be handled.
    bool DropFile(const char* name, const std::string& relative) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(downloadDir + relative))});
        // A drop is only sent after the button has accepted the drag, the order Qt itself keeps; a
        // refused drag returns false and nothing is dropped.
        QDragEnterEvent enter(QPoint(5, 5), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Button(name), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(5, 5), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Button(name), &drop);
        // Runs whatever was queued while the drop was handled, so that callers can check the disk
        // right after this returns.
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }

    // Runs `act` once the rename dialog is open (it is modal: its own event loop runs meanwhile).
    void WhenShown(std::function<void()> act) {
        // Looks every 10 ms and queues itself again until the dialog is visible. The dialog is the
        // timer's context, so a pending look is dropped when the dialog is destroyed.
        QTimer::singleShot(10, &rename, [this, act] {
            if (!rename.isVisible()) return WhenShown(act);
            act();
        });
    }

    char lang = 'e';
    int reports = 0;
    TDateiForm window;
    TRenameForm rename;
    // Members are built in declaration order, so lang is set before the manager takes it. The
    // lambdas read the window only when they are called.
    FileManager manager{downloadDir, lang, prompter, [this] { ++reports; },
                        [this] { return window.AutoReport(); }};
};

// Deleting the last linked page also removes its emptied index.html-links folder, while the page
// that linked to it stays.
TEST_F(FileManagerWindowTest, APageDroppedOnDeleteIsDeletedAfterTheQuestion) {
    prompter.answers = {mrOk};
    ASSERT_TRUE(DropFile("deleteButton", "day1/Site/index.html-links/a.htm"));
    EXPECT_FALSE(Exists("dl/day1/Site/index.html-links"));
    EXPECT_TRUE(Exists("dl/day1/Site/index.html"));
    EXPECT_TRUE(Button("deleteButton")->isEnabled());
    EXPECT_EQ(reports, 1);
}

// With the box cleared the deletion leaves the count at 0, and closing the window makes up for it
// with one report.
TEST_F(FileManagerWindowTest, WithoutAutoTheReportIsWrittenWhenTheWindowCloses) {
    window.show();
    window.findChild<QCheckBox*>("AutoReportCheckBox")->setChecked(false);
    prompter.answers = {mrOk};
    ASSERT_TRUE(DropFile("deleteButton", "day1/Site/index.html-links/a.htm"));
    EXPECT_EQ(reports, 0);
    window.close();
    EXPECT_EQ(reports, 1);
}

TEST_F(FileManagerWindowTest, ADropOnRenameAsksForTheNewNameAndRenamesTheImport) {
    // Has to be queued before the drop: the dialog is modal, so DropFile does not return until
    // this function has closed it.
    WhenShown([this] {
        auto* edit = rename.findChild<QLineEdit*>("Edit1");
        // The dialog offers the folder name of the import, not the name of the dropped page.
        EXPECT_EQ(edit->text(), "Site");
        edit->setText("");
        prompter.answers = {mrOk};
        rename.findChild<QPushButton*>("BitBtn1")->click();  // no name: the dialog stays
        EXPECT_TRUE(rename.isVisible());
        edit->setText("Renamed");
        rename.findChild<QPushButton*>("BitBtn1")->click();
    });
    ASSERT_TRUE(DropFile("renameButton", "day1/Site/index.html"));
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{std::string(kRenameNameMissing.english)});
    EXPECT_TRUE(Exists("dl/day1/Renamed/index.html"));
    EXPECT_FALSE(rename.isVisible());
}

TEST_F(FileManagerWindowTest, AClickOnADropButtonTellsHowToUseIt) {
    prompter.answers = {mrOk, mrOk};
    Button("renameButton")->click();
    Button("deleteButton")->click();
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{std::string(kRenameHowTo.english),
                                                          std::string(kDeleteHowTo.english)}));
}

}  // namespace
}  // namespace tramel
