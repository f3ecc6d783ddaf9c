/*
 * Builds the program's windows without showing them and compares their order, components, texts
 * and starting state with fixed tables. Windows are looked up by object name, and their children
 * by name within them, so the names are part of what is tested. For the texts, each entry of
 * ControlTexts names a form, a component and a property; Shown reads that property back from the
 * live control, and the result must equal the entry's text in the language set under test.
 * Language switches go through ProgramWindows, which also records the choice in the session.
 */
#include "startup/windows/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include "ui/Texts.h"
#include "ui/windows/ConnectionList.h"
#include "ui/windows/MainWindow.h"

namespace tramel {
namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Gives null for an unknown name, so callers that loop over a table assert the result before they
// use it.
QWidget* WindowNamed(const ProgramWindows& windows, std::string_view name) {
    for (QWidget* window : windows.Windows())
        if (window->objectName() == Text(name)) return window;
    return nullptr;
}

// What a control shows for a property, read back the way the user sees it.
QString Shown(QObject* target, TextProperty property) {
    // Actions come first because a QAction is no QWidget: the cast below would give null for one,
    // and the next line would use it.
    if (auto* action = qobject_cast<QAction*>(target))
        return property == TextProperty::Hint ? action->toolTip() : action->text();
    auto* widget = qobject_cast<QWidget*>(target);
    if (property == TextProperty::Hint) return widget->toolTip();
    // Several texts become one string in the form the table uses: column headings for a tree,
    // button captions for any other container. Direct children only, so that buttons of a nested
    // container are not counted in.
    if (property == TextProperty::Items) {
        QStringList items;
        if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
            for (int column = 0; column < list->columnCount(); ++column)
                items << list->headerItem()->text(column);
        } else {
            for (auto* button : widget->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
                items << button->text();
        }
        return items.join(QChar(kItemSeparator));
    }
    // A tab page does not hold its own caption. QTabWidget keeps its pages in an inner stack, so
    // the tab widget is the page's grandparent, and the caption is asked for by the page's index.
    if (auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget() ? widget->parentWidget()->parentWidget()
                                                                      : nullptr))
        return tabs->tabText(tabs->indexOf(widget));
    if (widget->isWindow()) return widget->windowTitle();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
    // A kind of control not handled above reads as empty, so an entry that expects a text for it
    // fails.
    return {};
}

// The session stands before the windows because they are built from it. Each test gets a fresh
// pair, so a language switched in one test does not reach the next.
class ProgramWindowsTest : public testing::Test {
protected:
    Session session_{CommandLine{}};
    ProgramWindows windows_{session_};
};

TEST_F(ProgramWindowsTest, CreatedHiddenInOrderMainFirstConfigurationLast) {
    QStringList names;
    for (QWidget* window : windows_.Windows()) {
        names << window->objectName();
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    // Comparing whole lists catches a missing, an added and a misplaced window alike.
    EXPECT_EQ(names, QStringList({"Downloadform", "LinkForm", "NewLinkForm", "AddTypeForm", "Downloadform2",
                                  "DateiForm", "form2", "RenameForm", "passwordForm", "ExportForm",
                                  "exportsearchform", "FrameForm", "SkinInfo", "Form1"}));
}

TEST_F(ProgramWindowsTest, EachWindowHasItsComponents) {
    // Checks presence only: a component that is not listed here fails nothing.
    const std::pair<const char*, std::vector<const char*>> windows[] = {
        {"LinkForm",
         {"ListView1", "LoadButton", "addToList", "deleteButton", "ActivatedCheckBox", "LoadExtraCheckBox",
          "AutoLoadCheckBox"}},
        {"NewLinkForm",
         {"TitleEdit",       "URLEdit",          "checkURL",        "PostCheckBox",    "RefererEdit",
          "checkRefURL",     "ModifiedCheckBox", "LevelSpinEdit",   "mustcontainEdit", "ThumbsCheckBox",
          "fromEdit",        "RangeEdit",        "FromEndCheckBox", "SaveEdit",        "OverwriteCheckBox",
          "datedirCheckBox", "UsernameEdit",     "PasswordEdit",    "SaveButton",      "CancelButton"}},
        {"AddTypeForm", {"Label1", "NameEdit", "Label2", "TypeEdit", "OKButton", "cancelButton"}},
        {"Downloadform2", {"Label1", "Label2", "ProgressBar1", "cancelButton"}},
        {"DateiForm", {"renameButton", "deleteButton", "ExportButton", "ReportButton", "AutoReportCheckBox"}},
        {"RenameForm", {"Label1", "Edit1", "Label2", "BitBtn1", "BitBtn2"}},
        {"ExportForm",
         {"ActionGroup",
          "Label4",
          "TreeView1",
          "Splitter1",
          "SpeedButton1",
          "SpeedButton2",
          "Label3",
          "extraCheckBox",
          "DirectoryselectButton",
          "DirectoryEdit",
          "TreeView2",
          "InternMoveCheckBox",
          "Label2",
          "GroesseLabel",
          "Label1",
          "DiskFreeLabel",
          "Button2",
          "WeiterButton",
          "treeMenu",
          "show1",
          "newBrowser1",
          "openDir1",
          "N2",
          "ACDseeview1",
          "viewvideos1",
          "allentries1",
          "N1",
          "help1"}},
        {"exportsearchform",
         {"Label1", "Searchedit", "Label2", "RadioButton1", "RadioButton2", "OKButton", "CancelButton"}},
        {"SkinInfo", {"InfoLabel", "URLLabel", "CloseButton", "TopLabel"}},
    };
    for (const auto& [form, components] : windows) {
        QWidget* window = WindowNamed(windows_, form);
        // A missing window ends the test, since the search below would go through a null pointer.
        // Missing components are only noted, so one run names them all.
        ASSERT_TRUE(window) << form;
        for (const char* component : components)
            EXPECT_TRUE(window->findChild<QObject*>(component)) << form << "." << component;
    }
}

TEST_F(ProgramWindowsTest, StartWithTheBuiltInTextsAndTheSwitchSetsEitherLanguage) {
    // The ASSERTs in here leave the lambda, not the test: after a missing control the switches and
    // the checks of the other languages still run.
    const auto expectEvery = [this](TextSet set) {
        for (const ControlText& text : ControlTexts()) {
            QWidget* window = WindowNamed(windows_, text.form);
            ASSERT_TRUE(window) << text.form;
            // findChild looks at descendants and never at the object itself, so an entry whose
            // component is the form's own name has to pick the window directly.
            QObject* target =
                text.component == text.form ? window : window->findChild<QObject*>(Text(text.component));
            ASSERT_TRUE(target) << text.form << "." << text.component;
            EXPECT_EQ(Shown(target, text.property), Text(text.In(set))) << text.form << "." << text.component;
        }
    };
    // Has to run before the first switch, while the windows still show what they were built with.
    expectEvery(TextSet::BuiltIn);
    windows_.SwitchLanguage('g');
    EXPECT_EQ(session_.language, 'g');
    expectEvery(TextSet::German);
    // English is set over German, so a text that the switch fails to replace stays German and is
    // found, wherever the two differ.
    windows_.SwitchLanguage('e');
    expectEvery(TextSet::English);
}

// A transfer's row says it is connecting in the chosen language, the one set at the start included.
TEST_F(ProgramWindowsTest, TransferRowsSpeakTheChosenLanguage) {
    auto* list = windows_.Main().findChild<QTreeWidget*>("ListView1");
    ASSERT_TRUE(list);
    for (auto [lang, shown] : {std::pair{'g', "verbinden.."}, std::pair{'e', "connecting.."}}) {
        // The switch comes before the slot starts, so the row is made with the language already
        // chosen.
        windows_.SwitchLanguage(lang);
        windows_.Main().Connections().SlotStarted(1, "http://a.example/x.html", "http://a.example/x.html");
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(1), Text(shown));
        // Slot 1 is used again in the second round, which expects a single row once more.
        windows_.Main().Connections().SlotFreed(1);
    }
}

TEST_F(ProgramWindowsTest, ShellsStartInTheirDesignedState) {
    QWidget* exportWindow = WindowNamed(windows_, "ExportForm");
    EXPECT_FALSE(exportWindow->findChild<QWidget*>("WeiterButton")->isEnabled());
    // The windows are hidden, so isVisible would be false for every child. isVisibleTo tells
    // whether the button would show if its window were shown.
    EXPECT_FALSE(exportWindow->findChild<QWidget*>("DirectoryselectButton")->isVisibleTo(exportWindow));
    QWidget* links = WindowNamed(windows_, "LinkForm");
    EXPECT_FALSE(links->findChild<QWidget*>("AutoLoadCheckBox")->isVisibleTo(links));
    EXPECT_FALSE(WindowNamed(windows_, "NewLinkForm")->findChild<QWidget*>("mustcontainEdit")->isEnabled());
    EXPECT_TRUE(
        WindowNamed(windows_, "DateiForm")->findChild<QAbstractButton*>("AutoReportCheckBox")->isChecked());
    EXPECT_TRUE(WindowNamed(windows_, "DateiForm")->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(ProgramWindowsTest, EveryWindowShowsTheProgramPictureAndDialogsNoMinimiseOrMaximise) {
    for (QWidget* window : windows_.Windows()) {
        // Adds the window's name to each failure below, which would not tell by itself which
        // window it means.
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_FALSE(window->windowIcon().isNull());
        // For these windows only the picture is checked; the two title bar buttons must be absent
        // from all the others.
        if (window == &windows_.Main() || window->objectName() == "Form1" ||
            window->objectName() == "DateiForm" || window->objectName() == "ExportForm" ||
            window->objectName() == "LinkForm")
            continue;
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    }
}

}  // namespace
}  // namespace tramel
