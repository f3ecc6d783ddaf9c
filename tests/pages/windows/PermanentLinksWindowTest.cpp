// The permanent-link windows offscreen: opening, editing and saving lines through the editor's
// controls, the list's keys and buttons, and what reaches the configuration file.
#include "pages/windows/PermanentLinksWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "pages/permanent/PermanentLinksFormat.h"
#include "pages/permanent/PermanentLinksStore.h"
#include "pages/permanent/PermanentLinksTexts.h"
#include "pages/windows/PermanentLinkEditor.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

// Joins a list window and an editor window to a configuration file in a temporary directory. Tests
// start with Show, act through named controls and keys, then compare the widgets with what Stored
// reads back. tmp is declared first because secrets, configFile and downloadDir are built from its
// path.
class PermanentWindows : public testing::Test {
protected:
    test::TempDir tmp;
    SecretStore secrets{tmp.path() / "tramel.key"};
    test::ScriptedPrompter prompter;
    // The windows work on this very object: adding a row in the list makes its lines grow at once.
    PermanentSection permanent;
    TConfiguration config;
    char language = 'e';
    std::string configFile = tmp.dir() + "x.trc";
    std::string downloadDir = tmp.dir() + "dl/";
    TLinkForm list;
    TNewLinkForm editor;
    // One entry for each time the list hands rows over for loading, holding the row numbers.
    std::vector<std::vector<size_t>> loaded;

    // Stores `lines` with the letters `inactive` and shows the list as the main window's command does.
    void Show(const std::vector<std::string>& lines, const std::string& inactive = "") {
        // The lines reach the windows only through the file, since permanent starts empty, so
        // saving comes first.
        SavePermanentLinks(configFile, {lines, inactive});
        list.SetUp(
            PermanentWindowContext{permanent, config, secrets, prompter, language, configFile, downloadDir},
            editor, [this](const std::vector<size_t>& rows) { loaded.push_back(rows); });
        list.showpermanentlinks1Click();
    }

    template <typename Control>
    Control* In(QWidget& window, const char* name) {
        // A missing control is reported by name. ASSERT is no option here, as it needs a function
        // returning void.
        auto* control = window.findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QTreeWidget* Rows() { return In<QTreeWidget>(list, "ListView1"); }
    QLineEdit* Edit(const char* name) { return In<QLineEdit>(editor, name); }
    QCheckBox* Box(QWidget& window, const char* name) { return In<QCheckBox>(window, name); }
    void Press(QWidget& window, const char* button) { In<QPushButton>(window, button)->click(); }
    void Select(std::initializer_list<int> rows) {
        Rows()->clearSelection();
        for (int row : rows) Rows()->topLevelItem(row)->setSelected(true);
    }
    void Key(int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(Rows(), &press);
    }
    std::string Cell(int row, int column) { return Rows()->topLevelItem(row)->text(column).toStdString(); }
    // Reads the file anew, so it shows what was saved and not what the windows hold in memory.
    PermanentSection Stored() { return LoadPermanentLinks(configFile, secrets); }
    // Turns the stored login back into readable text; at() throws when the file has no line k.
    std::string StoredPlain(size_t k) { return RevealPermanentLogin(Stored().lines.at(k), secrets); }
};

TEST_F(PermanentWindows, LoginLineOpensSplitAndSavesBackWhole) {
    // The login stands before the bar and splits at its first colon: joe:a:b gives the user joe
    // and the password a:b.
    Show({"joe:a:b|http://h/x.htm;;Daily;\"/d/<date>/\";1;0;1;;0;0;"});
    ASSERT_EQ(Rows()->topLevelItemCount(), 1);
    EXPECT_EQ(Cell(0, 0), "http://h/x.htm");  // the login is not shown
    EXPECT_EQ(Cell(0, 1), "/d/<date>/");
    EXPECT_EQ(Cell(0, 2), "Daily");

    Select({0});
    Key(Qt::Key_Return);
    ASSERT_TRUE(editor.isVisible());
    // The list stays locked while the editor is open and is released on save or cancel.
    EXPECT_FALSE(list.isEnabled());
    EXPECT_EQ(Edit("URLEdit")->text(), "http://h/x.htm");
    EXPECT_EQ(Edit("UsernameEdit")->text(), "joe");
    EXPECT_EQ(Edit("PasswordEdit")->text(), "a:b");
    EXPECT_EQ(Edit("PasswordEdit")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Box(editor, "datedirCheckBox")->isChecked());
    EXPECT_TRUE(Box(editor, "ModifiedCheckBox")->isChecked());

    // A semicolon separates the fields of a line, so a title holding one has to be stored in
    // quotes.
    Edit("TitleEdit")->setText("Daily; news");
    Press(editor, "SaveButton");
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(list.isEnabled());
    EXPECT_EQ(Cell(0, 2), "Daily; news");
    EXPECT_EQ(StoredPlain(0), "joe:a:b|http://h/x.htm;;\"Daily; news\";\"/d/<date>/\";1;0;1;;0;0;");
}

TEST_F(PermanentWindows, FromEndRangeAndPostShowAfterSaving) {
    Show({"http://h/q?a=1;;Q;\"/d/\";0;0;0;;0;0;"});
    Select({0});
    list.ListView1DblClick();
    EXPECT_TRUE(Box(editor, "PostCheckBox")->isEnabled());
    Box(editor, "PostCheckBox")->setChecked(true);
    // A leading minus counts from the end: -200 is stored as typed, and on reopening it shows as
    // 200 with FromEndCheckBox ticked.
    Edit("fromEdit")->setText("-200");
    Edit("RangeEdit")->setText("100");
    Press(editor, "SaveButton");
    // Posting is kept in the address itself by doubling the question mark; the editor turns it
    // back into one when the line is reopened.
    EXPECT_EQ(ReadPermanentLink(StoredPlain(0)).address, "http://h/q??a=1");
    EXPECT_EQ(ReadPermanentLink(StoredPlain(0)).range, "-200|100");

    list.ListView1DblClick();
    EXPECT_EQ(Edit("URLEdit")->text(), "http://h/q?a=1");
    EXPECT_TRUE(Box(editor, "PostCheckBox")->isChecked());
    EXPECT_EQ(Edit("fromEdit")->text(), "200");
    EXPECT_TRUE(Box(editor, "FromEndCheckBox")->isChecked());
    // An address without a query cannot be posted.
    Edit("URLEdit")->setText("http://h/q");
    EXPECT_FALSE(Box(editor, "PostCheckBox")->isEnabled());
    EXPECT_FALSE(Box(editor, "PostCheckBox")->isChecked());
    Press(editor, "CancelButton");
}

TEST_F(PermanentWindows, CancellingANewLineRemovesItsRowAndAnEditChangesNothing) {
    Show({"http://h/a.htm;;A;\"/d/\";0;0;0;;0;0;"});
    Press(list, "addToList");
    ASSERT_EQ(Rows()->topLevelItemCount(), 2);
    EXPECT_EQ(Cell(1, 0), "newEntry");
    EXPECT_EQ(Edit("SaveEdit")->text().toStdString(), downloadDir);
    // The new line joins the section before it is saved, so cancelling has to take it out again.
    EXPECT_EQ(permanent.lines.size(), 2u);
    Press(editor, "CancelButton");
    EXPECT_EQ(Rows()->topLevelItemCount(), 1);
    EXPECT_EQ(permanent.lines.size(), 1u);
    EXPECT_TRUE(list.isEnabled());

    Select({0});
    list.ListView1DblClick();
    Edit("TitleEdit")->setText("changed");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the text field and passes on to its window, where it cancels like the
    // button.
    QCoreApplication::sendEvent(Edit("TitleEdit"), &escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(Cell(0, 2), "A");
    EXPECT_EQ(Stored().lines, (std::vector<std::string>{"http://h/a.htm;;A;\"/d/\";0;0;0;;0;0;"}));
}

TEST_F(PermanentWindows, DeletingRowsTwoAndFourKeepsTheLettersOfTheOthers) {
    std::vector<std::string> lines;
    for (char c : std::string("12345"))
        lines.push_back(std::string("http://h/") + c + ".htm;;" + c + ";\"/d/\";0;0;0;;0;0;");
    // The letters belong to lines by position. Removing positions 1 and 3 of aiiai leaves a, i and
    // i, and the titles 1, 3 and 5.
    Show(lines, "aiiai");
    Select({1, 3});
    // The answer must be ready before the key, because the question is asked while the key is
    // handled.
    prompter.answers = {mrOk};
    Key(Qt::Key_Delete);
    EXPECT_EQ(prompter.asked.back().text, "Choosen entries will be deleted!");
    ASSERT_EQ(Rows()->topLevelItemCount(), 3);
    EXPECT_EQ(Cell(1, 2), "3");
    const PermanentSection stored = Stored();
    EXPECT_EQ(stored.inactiveFlags, "aii");
    EXPECT_EQ(ReadPermanentLink(stored.lines[2]).title, "5");

    Rows()->clearSelection();
    prompter.answers = {mrOk};
    Press(list, "deleteButton");
    EXPECT_EQ(prompter.asked.back().text, "No entries choosen!");
}

TEST_F(PermanentWindows, ActivatedBoxShowsAndSetsTheLettersOfTheSelection) {
    Show({"http://h/1.htm;;1;\"/d/\";0;0;0;;0;0;", "http://h/2.htm;;2;\"/d/\";0;0;0;;0;0;"}, "ai");
    QCheckBox* box = Box(list, "ActivatedCheckBox");
    EXPECT_FALSE(box->isEnabled());
    Select({0, 1});
    EXPECT_TRUE(box->isEnabled());
    // One active and one inactive row are selected, which the box shows as gray.
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    box->click();                             // from gray to checked: all active
    EXPECT_EQ(Stored().inactiveFlags, "aa");  // the key is written even without an "i"
    Select({1});
    // The x key flips only the selected row 1, so aa becomes ai.
    Key(Qt::Key_X, "x");
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(Stored().inactiveFlags, "ai");

    // "load" hands the selected rows over, whatever their letters.
    Press(list, "LoadButton");
    EXPECT_EQ(loaded, (std::vector<std::vector<size_t>>{{1}}));
}

TEST_F(PermanentWindows, ClashingNamesAreAskedAboutBeforeSaving) {
    Show({"http://h/a.htm.bak;;Backup;\"/x/<date>/<name>\";0;0;0;;0;0;"});
    Press(list, "addToList");
    Edit("URLEdit")->setText("https://h/a.htm");
    Edit("TitleEdit")->setText("A");
    // The clash is found although the paths differ as text: the stored one ends in a placeholder,
    // this one in a plain file name.
    Edit("SaveEdit")->setText("/x/<date>/a.htm");
    prompter.answers = {mrCancel};
    // Cancelling the question keeps the editor open and writes nothing, so the file still has one
    // line.
    Press(editor, "SaveButton");
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(prompter.asked.back().text, NameClashMessage("\r\n( Backup :\r\n     /x/<date>/<name> )", 'e'));
    EXPECT_EQ(Stored().lines.size(), 1u);

    Edit("SaveEdit")->setText(QString::fromStdString(tmp.dir() + "y/a.htm"));
    Press(editor, "SaveButton");
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(Cell(1, 0), "https://h/a.htm");
    EXPECT_EQ(Stored().lines.size(), 2u);
}

TEST_F(PermanentWindows, GermanTextsFollowTheLanguage) {
    language = 'g';
    Show({});
    EXPECT_EQ(In<QPushButton>(list, "LoadButton")->text(), "laden");
    EXPECT_EQ(Rows()->headerItem()->text(1), "Verzeichnis");
    Press(list, "addToList");
    EXPECT_EQ(Cell(0, 0), "Neuer Eintrag");
    prompter.answers = {mrOk};
    // With no address entered, saving stops at a message that quotes the empty text.
    Press(editor, "SaveButton");
    EXPECT_EQ(prompter.asked.back().text, "Keine gültige URL:\r\n''");
    Press(editor, "CancelButton");
}

}  // namespace
}  // namespace tramel
