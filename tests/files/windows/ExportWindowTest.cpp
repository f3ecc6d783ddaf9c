/*
 * Drives the export window through its widgets, found by object name, and checks trees, labels and
 * files afterwards. The fixture writes one day with two imports, fills the selection from it,
 * binds the window to that selection and shows it. Entries pass from TreeView1 to TreeView2 and
 * back by two buttons, and WeiterButton carries out the chosen action on the selected side.
 * Reports, opened directories and shown pages go to hooks that merely record them, while copying
 * and deleting work on real files.
 */
#include "files/windows/ExportWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "config/Configuration.h"
#include "files/ExportSelection.h"
#include "files/FileTexts.h"
#include "files/FilesRig.h"

namespace tramel {
namespace {

class ExportWindowTest : public testing::Test, protected test::FilesRig {
protected:
    ExportWindowTest() {
        AddImport("day1", "Site", "http://h/index.html", "index.html", {"index.html-links/a.htm"});
        AddImport("day1", "Other", "http://o/start.htm", "start.htm");
        // The selection is filled before the window is bound, so ShowEntries has entries to put
        // into the trees.
        selection.Fill(downloadDir, {"\"day1\";\"Site/index.html\";\"Other/start.htm\""}, {});
        ExportHooks hooks;
        hooks.report = [this](const std::string& root, bool) { reports.push_back(root); };
        hooks.openDirectory = [this](const std::string& dir) { opened.push_back(dir); };
        ExportWindowContext context{selection, prompter, lang, downloadDir, hooks};
        context.config = &config;
        // Pages and directories share one list, so a test can also check the order in which they
        // were opened.
        context.showPage = [this](const std::string& address, bool) { opened.push_back(address); };
        window.Bind(std::move(context));
        window.ShowEntries();
        window.show();
    }

    QTreeWidget* Tree(const char* name) { return window.findChild<QTreeWidget*>(name); }
    QString Label(const char* name) { return window.findChild<QLabel*>(name)->text(); }
    void Choose(const char* root, const char* child = nullptr) {
        QTreeWidgetItem* item = Tree("TreeView1")->findItems(root, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        // After a match, item is the child, which has no children of its own, so the loop ends. A
        // child that is not found leaves the root chosen without a failure.
        for (int i = 0; child && i < item->childCount(); ++i)
            if (item->child(i)->text(0) == child) item = item->child(i);
        Tree("TreeView1")->setCurrentItem(item);
    }
    void Click(const char* name) { window.findChild<QPushButton*>(name)->click(); }
    // The index counts the radio buttons in the order findChildren returns them, so adding or
    // reordering buttons in the group changes what a number selects.
    void ChooseAction(int index) {
        window.findChild<QGroupBox*>("ActionGroup")->findChildren<QRadioButton*>()[index]->setChecked(true);
    }

    char lang = 'e';
    ExportSelection selection;
    std::vector<std::string> reports;
    std::vector<std::string> opened;
    TConfiguration config;
    // Declared last so that it is destroyed first, while the selection, configuration and lists
    // its context refers to still exist.
    TExportForm window;
};

TEST_F(ExportWindowTest, ForwardAndBackTheSizeShowsAndReturnsToNothing) {
    Choose("day1", "Other/start.htm");
    Click("SpeedButton1");
    ASSERT_EQ(Tree("TreeView2")->topLevelItemCount(), 1);
    EXPECT_EQ(Tree("TreeView2")->topLevelItem(0)->child(0)->text(0), "Other/start.htm");
    EXPECT_NE(Label("GroesseLabel"), "0Bytes");
    EXPECT_TRUE(window.findChild<QPushButton*>("WeiterButton")->isEnabled());
    // The way back works on the current item of the selected tree, so that has to be set first.
    // Taking out the last child also removes its root and disables the button.
    Tree("TreeView2")->setCurrentItem(Tree("TreeView2")->topLevelItem(0)->child(0));
    Click("SpeedButton2");
    EXPECT_EQ(Label("GroesseLabel"), "0Bytes");
    EXPECT_EQ(Tree("TreeView2")->topLevelItemCount(), 0);
    EXPECT_FALSE(window.findChild<QPushButton*>("WeiterButton")->isEnabled());
}

TEST_F(ExportWindowTest, DeletingTheSelectionRemovesItsFilesAndEmptiesBothTrees) {
    ChooseAction(2);
    EXPECT_EQ(window.findChild<QLineEdit*>("DirectoryEdit")->text().toStdString(), kEntriesToDelete.english);
    EXPECT_FALSE(window.findChild<QCheckBox*>("InternMoveCheckBox")->isEnabled());
    // Choosing the root moves the whole day with both imports.
    Choose("day1");
    Click("SpeedButton1");
    EXPECT_EQ(Tree("TreeView1")->topLevelItemCount(), 0);  // a deleted entry leaves the available tree
    prompter.answers = {mrYes, mrOk};
    Click("WeiterButton");
    EXPECT_FALSE(Exists("dl/day1"));
    // Three files of Site (shortcut, start page, a.htm) and two of Other (shortcut, start page)
    // make 5.
    EXPECT_EQ(prompter.asked.back().text, "Processed 5 files.");
    EXPECT_EQ(Tree("TreeView2")->topLevelItemCount(), 0);
    EXPECT_EQ(reports, std::vector<std::string>{downloadDir});
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(ExportWindowTest, ATypedDestinationIsCheckedWhenTheFieldIsLeft) {
    auto* edit = window.findChild<QLineEdit*>("DirectoryEdit");
    const std::string out = tmp.dir() + "out";
    edit->setText(QString::fromStdString(out));
    // Qt sends textEdited for typing but not for setText, so the test emits it by hand. The
    // editingFinished signal below stands for leaving the field.
    emit edit->textEdited(edit->text());
    emit edit->editingFinished();
    EXPECT_EQ(edit->text().toStdString(), out + "/");
    EXPECT_NE(Label("DiskFreeLabel"), "-");
    Choose("day1", "Site/index.html");
    Click("SpeedButton1");
    prompter.answers = {mrOk};
    Click("WeiterButton");
    // No action was chosen, so the window's initial one runs, which is a copy. The day and import
    // directories are kept below the destination.
    EXPECT_EQ(FilesBelow("out/day1/Site"), FilesBelow("dl/day1/Site"));
    EXPECT_EQ(Tree("TreeView1")->topLevelItem(0)->childCount(), 2);  // a copy keeps the entry
}

TEST_F(ExportWindowTest, TheTreeMenuShowsAnImportAndOpensItsDirectory) {
    auto* menu = window.findChild<QMenu*>("treeMenu");
    auto item = [menu](const char* name) { return menu->findChild<QAction*>(name); };
    Choose("day1");
    // The handler has to return while the menu is open; a menu that blocked until closed would
    // never let the lines below run.
    emit Tree("TreeView1")->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(item("show1")->isEnabled());  // a day has no page of its own
    item("openDir1")->trigger();
    Choose("day1", "Site/index.html");
    emit Tree("TreeView1")->customContextMenuRequested(QPoint(5, 5));
    // Triggering a disabled action does nothing, so this must hold before the page can be expected
    // in the list.
    ASSERT_TRUE(item("show1")->isEnabled());
    item("show1")->trigger();
    item("openDir1")->trigger();
    menu->hide();
    EXPECT_EQ(opened, (std::vector<std::string>{downloadDir + "day1",
                                                "file://" + downloadDir + "day1/Site/index.html",
                                                downloadDir + "day1/Site"}));
}

}  // namespace
}  // namespace tramel
