/*
 * Drives a configuration window through its real child widgets and checks where each change ends
 * up. A record is loaded into a configuration, the window is bound to it, and a test then operates
 * widgets found by object name. The outcome is read from the bound configuration, from a freshly
 * written record, from the program-wide ini file, from the scripted prompts or from the window's
 * signals. Load may run again inside a test to rebind the same window to another record. The last
 * test uses no fixture: it checks on a plain widget that switching stay-on-top keeps geometry,
 * mask, visibility and drops.
 */
#include "ui/windows/ConfigWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "config/FileTypes.h"
#include "support/ConfigWindowRig.h"
#include "ui/windows/FileTypeEditor.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/TopWindow.h"

namespace tramel {
namespace {

// The rig supplies config, program, store, prompter, editor and window. Protected inheritance
// keeps them reachable in the test bodies, which googletest compiles as classes derived from this
// one. Each test gets its own fixture object, so edits to these members do not leak into the next
// test.
class ConfigWindowTest : public ::testing::Test, protected test::ConfigWindowRig {
protected:
    // An empty record leaves the keys at their defaults, so a test that does not call Load itself
    // starts from the default settings.
    ConfigWindowTest() { Load(IniFile()); }

    // The configuration is replaced before Bind, so that the window shows the new values and not
    // those of the previous record. Signal connections made on the window by a test survive a
    // second call, as it is the same window object.
    void Load(const IniFile& trc) {
        config = LoadConfiguration(trc, program, false);
        Bind();
        window.AttachFileTypeEditor(editor);
    }
    // Qt ignores click() on a disabled button, so a button that is greyed out shows up later as a
    // missing effect, not as an error here.
    void Click(const char* name) { Get<QPushButton>(name)->click(); }
};

TEST_F(ConfigWindowTest, EverySpinEditHasItsRangeAndStep) {
    struct Range {
        const char* name;
        int min, max, step;
    };
    // Name, minimum, maximum and step. A step need not divide the range: from 0, thirty-one steps
    // of 8 bring a colour part to 248, and the next one is cut off at 255.
    const Range ranges[] = {
        {"LevelSpinEdit", 0, 3, 1},        {"ConnectionsSpinEdit", 1, 50, 1},  {"TryAgainSpinEdit", 0, 10, 1},
        {"FTPtryagainSpinEdit", 0, 10, 1}, {"FTPRestTimeSpinEdit", 5, 120, 5}, {"FontSizeSpinEdit", -3, 3, 1},
        {"SlideShowSpinEdit", 2, 60, 1},   {"RSpinEdit", 0, 255, 8},           {"GSpinEdit", 0, 255, 8},
        {"BSpinEdit", 0, 255, 8},
    };
    for (const Range& r : ranges) {
        auto* spin = Get<QSpinBox>(r.name);
        // Ends the test on a missing control, before the lines below dereference the pointer.
        ASSERT_TRUE(spin);
        EXPECT_EQ(spin->minimum(), r.min) << r.name;
        EXPECT_EQ(spin->maximum(), r.max) << r.name;
        EXPECT_EQ(spin->singleStep(), r.step) << r.name;
    }
    // Defaults as shown for the empty record.
    EXPECT_EQ(Get<QSpinBox>("ConnectionsSpinEdit")->value(), 5);
    EXPECT_EQ(Get<QSpinBox>("FontSizeSpinEdit")->value(), -2);
    // These names belong to widgets of different classes, so the search is for the common base
    // QWidget and asks only whether they exist.
    for (const char* name :
         {"PageControl1", "TabSheet1",     "ImportPanel",  "AdressEdit",      "TitleEdit", "getall",
          "TabSheet2",    "ConfigPanel",   "PageControl2", "Panel1",          "Panel2",    "SaveCfg",
          "PageControl3", "CheckListBox1", "Label12",      "verzeichnisedit", "BitBtn2",   "VersionLabel",
          "SkinComboBox", "ColorPanel",    "BackLabel",    "TextPanel"})
        EXPECT_TRUE(window.findChild<QWidget*>(name)) << name;
    // Fails only if the group is enabled while BrowserImport is off; a disabled group passes with
    // either setting.
    EXPECT_FALSE(Get<QGroupBox>("browserGroup")->isEnabled() && !config.BrowserImport);
    // The empty record switches neither proxies nor the slide show on, so the fields depending on
    // them start disabled.
    EXPECT_FALSE(Get<QLineEdit>("HTTPProxyEdit")->isEnabled());
    EXPECT_FALSE(Get<QSpinBox>("SlideShowSpinEdit")->isEnabled());
}

// Every control writes the key it is bound to; inverted boxes write the opposite of their state.
TEST_F(ConfigWindowTest, EachControlWritesItsKey) {
    // inverted comes last and has a default, so that ordinary rows can leave it out.
    struct Box {
        const char* control;
        const char* key;
        bool inverted = false;
    };
    const Box boxes[] = {
        {"DateDirCheckBox", "SaveDateDir"},
        {"RefererCheckBox", "AdressAsReferer"},
        {"AutocloseCheckBox", "AutoClose"},
        {"ConvToHTMLCheckBox", "CgiToHTML"},
        {"OnlyServerCheckBox", "SameServer"},
        {"ThumbsCheckbox", "LoadThumbs"},
        {"ScriptsCheckbox", "LoadScripts"},
        {"LoadOnceCheckbox", "LoadOnce"},
        {"RobotsCheckBox", "Robots"},
        {"NonFollowedHTMLCheckBox", "ZeroLevelHTMLs"},
        {"SaveAbortedsCheckBox", "SaveAborteds"},
        {"ModifiedCheckBox", "CheckModified"},
        {"LittlePicsCheckbox", "LittleGIFs", true},
        {"ReportCheckBox", "ShowReport"},
        {"ShowDirCheckBox", "ShowDir"},
        {"OverwriteCheckBox", "Overwrite"},
        {"SaveBrokenCheckBox", "SaveBroken"},
        {"usePasswordCheckBox", "UsePassword"},
        {"FromBrowserCheckbox", "BrowserImport"},
        {"beepCheckbox", "FinishedBeep"},
        {"SlideShowCheckBox", "SlideShow"},
        {"SlideThumbsCheckBox", "SlideShowThumbs"},
        {"ExistingBrowserCheckBox", "SlideShowNewWindow", true},
        {"CacheCheckbox", "Cache"},
        {"DeleteScriptCheckbox", "RemoveScript"},
        {"SavePosCheckBox", "SavePos"},
        {"ListColorCheckBox", "ListStandardColor"},
        {"AvoidCGIBINCheckBox", "AviodCgiBin"},
    };
    // Answers whatever question a click may raise, so that the loop does not depend on which boxes
    // ask one.
    prompter.defaultAnswer = mrOk;
    for (const Box& box : boxes) {
        auto* check = Get<QCheckBox>(box.control);
        // A disabled box would ignore click(). Enabling it first tests the binding apart from the
        // conditions that grey the box out.
        check->setEnabled(true);
        check->click();
        // A new record for each box, so the value read below was written after this click. The
        // configuration itself keeps the clicks of earlier rows.
        IniFile trc;
        WriteConfiguration(config, trc);
        // On two bools != acts as exclusive or. LittlePicsCheckbox, when ticked, gives true !=
        // true, so LittleGIFs must read false; a ticked plain box gives true != false, so its key
        // must read true. The state before the click does not matter.
        EXPECT_EQ(trc.ReadBool("config", box.key, false), check->isChecked() != box.inverted) << box.control;
    }
    struct Number {
        const char* control;
        const char* key;
        int value;
    };
    // setValue cuts a number off at the widget's limits, so each value has to lie inside them: 45
    // fits the 5 to 120 of FTPRestTimeSpinEdit, while 3 would arrive as 5 and fail the comparison.
    const Number numbers[] = {
        {"LevelSpinEdit", "Level", 2},
        {"TryAgainSpinEdit", "TryAgain", 7},
        {"ConnectionsSpinEdit", "Connections", 12},
        {"FTPtryagainSpinEdit", "FTPTryAgain", 3},
        {"FTPRestTimeSpinEdit", "FTPRestTime", 45},
        {"SlideShowSpinEdit", "SlideShowInterval", 9},
        {"FontSizeSpinEdit", "ReportFontSize", 1},
        {"ConnectTimeoutSpinEdit", "ConnectTimeout", 20},
        {"LowSpeedLimitSpinEdit", "LowSpeedLimit", 100},
        {"LowSpeedTimeSpinEdit", "LowSpeedTime", 30},
        {"FTPResponseSpinEdit", "FTPResponseTimeout", 90},
        {"MaxDocumentSpinEdit", "MaxDocumentKB", 4096},
        {"MaxPageSpinEdit", "MaxPageKB", 2048},
        {"RetryAfterSpinEdit", "RetryAfterMax", 120},
        {"TransferPauseSpinEdit", "TransferPause", 0},
        {"PerServerSpinEdit", "PerServer", 3},
        {"RandomPauseSpinEdit", "RandomPause", 700},
        {"MaxKBpsSpinEdit", "MaxKBps", 300},
    };
    for (const Number& number : numbers) Get<QSpinBox>(number.control)->setValue(number.value);
    // findChildren returns the buttons in child order; index 1 is the second one, and it is
    // written as ReportFrame 1.
    Get<QGroupBox>("FrameGroup")->findChildren<QRadioButton*>()[1]->click();
    Get<QCheckBox>("SaveSpecialProxyCheckBox")->click();
    Get<QCheckBox>("ProxyCheckBox")->click();
    // QLineEdit emits textEdited for user input only; setText raises textChanged alone.
    Get<QLineEdit>("HTTPProxyEdit")->setText("cache.local");  // not typed: stays out of the record
    IniFile trc;
    WriteConfiguration(config, trc);
    // The fallback -99 equals none of the expected values, so a key that was not written fails its
    // row.
    for (const Number& number : numbers)
        EXPECT_EQ(trc.ReadInteger("config", number.key, -99), number.value) << number.key;
    EXPECT_EQ(trc.ReadInteger("config", "ReportFrame", 0), 1);
    EXPECT_TRUE(trc.ReadBool("config", "Proxies", false));
    EXPECT_EQ(trc.ReadString("config", "HTTPProxy"), "");
}

// The record mixes plain, inverted and hexadecimal values with a list, to check both what the
// widgets show and what is written back.
TEST_F(ConfigWindowTest, LoadedSettingsShowAndSaveUnchanged) {
    IniFile trc;
    trc.WriteString("config", "Level", "3");
    // Hexadecimal notation is accepted on reading: 0x0A is shown as 10.
    trc.WriteString("config", "Connections", "0x0A");
    trc.WriteString("config", "LittleGIFs", "0");
    trc.WriteString("config", "SlideShowNewWindow", "1");
    trc.WriteString("config", "SlideShow", "1");
    trc.WriteString("config", "Dir", "/data/down/");
    trc.WriteString("config", "Group", "holiday");
    trc.WriteString("config", "ColText", "#ABCDEF");
    trc.WriteString("config", "HTTPProxy", "proxy.lan");
    // Row numbers of the ticked types, each closed by a semicolon: here rows 0 and 2, with row 1
    // left unticked.
    trc.WriteString("config", "types", "0;2;");
    Load(trc);
    EXPECT_EQ(Get<QSpinBox>("LevelSpinEdit")->value(), 3);
    EXPECT_EQ(Get<QSpinBox>("ConnectionsSpinEdit")->value(), 10);
    // The two inverted boxes: LittleGIFs 0 shows as ticked, SlideShowNewWindow 1 as unticked.
    EXPECT_TRUE(Get<QCheckBox>("LittlePicsCheckbox")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("ExistingBrowserCheckBox")->isChecked());
    EXPECT_TRUE(Get<QSpinBox>("SlideShowSpinEdit")->isEnabled());
    EXPECT_EQ(Get<QLineEdit>("verzeichnisedit")->text(), "/data/down/");
    EXPECT_EQ(Get<QLineEdit>("HTTPProxyEdit")->text(), "proxy.lan");
    // The configuration has its own proxies: they stay until the main ones are loaded.
    EXPECT_FALSE(Get<QCheckBox>("SaveSpecialProxyCheckBox")->isEnabled());
    EXPECT_TRUE(Get<QPushButton>("LoadMainProxiesButton")->isEnabled());
    auto* types = Get<QListWidget>("CheckListBox1");
    ASSERT_EQ(types->count(), 3);
    EXPECT_EQ(types->item(2)->text(), "sounds");
    EXPECT_EQ(types->item(2)->checkState(), Qt::Checked);
    // The patterns of the ticked rows joined in row order: four from row 0, then three from row 2,
    // nothing from row 1.
    EXPECT_EQ(Get<QLabel>("Label12")->text(), "*.jpg;*.jpeg;*.gif;*.jpe;*.wav;*.snd;*.aif;");

    // Reading the written record back must give an equal configuration. Comparing loaded values
    // and not text leaves the notation free, so Connections need not come out as 0x0A again.
    const TConfiguration shown = config;
    IniFile written;
    WriteConfiguration(config, written);
    EXPECT_EQ(LoadConfiguration(written, program, false), shown);
    EXPECT_EQ(written.ReadString("config", "ColText"), "#ABCDEF");
}

// A file with a value other than the default for every key comes out of the window unchanged.
TEST_F(ConfigWindowTest, EveryKeyRoundTripsThroughTheWindow) {
    // The final comparison is by text, so values are spelled the way they are written back: flags
    // as 0 or 1, colours as # with upper-case digits, the directory with its closing slash, the
    // type list with a semicolon after each number.
    const std::pair<const char*, const char*> keys[] = {
        {"SaveDateDir", "0"},
        {"AdressAsReferer", "0"},
        {"AutoClose", "1"},
        {"CgiToHTML", "0"},
        {"SameServer", "1"},
        {"LoadThumbs", "0"},
        {"LoadScripts", "0"},
        {"LoadOnce", "0"},
        {"Level", "2"},
        {"ZeroLevelHTMLs", "0"},
        {"SaveAborteds", "1"},
        {"CheckModified", "1"},
        {"LittleGIFs", "0"},
        {"ShowReport", "0"},
        {"ShowDir", "0"},
        {"Overwrite", "0"},
        {"SaveBroken", "0"},
        {"UsePassword", "1"},
        {"TryAgain", "4"},
        {"Connections", "17"},
        {"FTPTryAgain", "6"},
        {"FTPRestTime", "35"},
        {"Dir", "/data/site/"},
        {"LoadFromNet", "0"},
        {"BrowserImport", "0"},
        {"FinishedBeep", "0"},
        {"ReportFrame", "1"},
        {"ColBack", "#102030"},
        {"ColText", "#405060"},
        {"ColLink", "#708090"},
        {"ColALink", "#A0B0C0"},
        {"ColVlink", "#D0E0F0"},
        {"Group", "trips"},
        {"SlideShowInterval", "12"},
        {"SlideShow", "1"},
        {"SlideShowThumbs", "1"},
        {"SlideShowNewWindow", "1"},
        {"ReportFontSize", "2"},
        {"Cache", "0"},
        {"RemoveScript", "1"},
        {"SavePos", "1"},
        {"Skin", "wood"},
        {"ListStandardColor", "1"},
        {"StayOnTop", "1"},
        {"top", "40"},
        {"left", "50"},
        {"height", "300"},
        {"width", "200"},
        {"types", "1;2;"},
        {"AviodCgiBin", "0"},
        {"Proxies", "1"},
        {"HTTPProxy", "proxy.lan"},
        {"HTTPProxyPort", "3128"},
        {"FTPProxy", "ftp.lan"},
        {"FTPProxyPort", "21"},
        {"TransferPause", "200"},
        {"ConnectTimeout", "15"},
        {"LowSpeedLimit", "10"},
        {"LowSpeedTime", "20"},
        {"FTPResponseTimeout", "25"},
        {"MaxDocumentKB", "1000"},
        {"MaxPageKB", "500"},
        {"RetryAfterMax", "30"},
    };
    IniFile trc;
    // All keys go into one record, so a key that overwrites or suppresses another one shows up as
    // well.
    for (const auto& [key, value] : keys) trc.WriteString("config", key, value);
    Load(trc);
    // config already holds the loaded values; these two lines look at the widgets themselves.
    EXPECT_EQ(Get<QComboBox>("SkinComboBox")->currentText(), "wood");
    EXPECT_TRUE(Get<QCheckBox>("StayOnTopCheckBox")->isChecked());

    IniFile written;
    WriteConfiguration(config, written);
    for (const auto& [key, value] : keys) EXPECT_EQ(written.ReadString("config", key), value) << key;
}

// Three rows are built in, and the rows added after them are stored in the program-wide ini file
// under "filetypes", numbered from 0. List row n therefore has the key n - 3.
TEST_F(ConfigWindowTest, TypeRowsAreAddedUpToSixteenAndTheEditorWritesProgramWide) {
    auto* types = Get<QListWidget>("CheckListBox1");
    // Starts at 3 rows and stops at 15, one short of the limit, so that the 16th row can be tried
    // with both Cancel and OK.
    while (types->count() < 15) {
        Click("addType");
        ASSERT_TRUE(editor.isVisible());
        // The window is locked while the editor is open and must be released again however the
        // editor is closed.
        EXPECT_FALSE(window.isEnabled());
        // addType has already appended the new row when the editor opens, so count() - 1 is that
        // row's own index: the first pass has 4 rows and names row 3 "t3", the last names row 14
        // "t14".
        editor.Edit(QString("t%1").arg(types->count() - 1), "*.t");
        editor.findChild<QPushButton*>("OKButton")->click();
        EXPECT_FALSE(editor.isVisible());
        EXPECT_TRUE(window.isEnabled());
    }
    // A second store opened on the same file sees what has really been written there. Key 2 is row
    // 5, hence t5.
    EXPECT_EQ(SettingsStore(store.File()).ReadString("filetypes", "2"), "t5|*.t");
    Click("addType");  // the 16th row
    // Cancel takes the provisional row out again, so the count falls back from 16 to 15.
    editor.findChild<QPushButton*>("cancelButton")->click();
    EXPECT_EQ(types->count(), 15);
    Click("addType");
    editor.Edit("last", "*.l");
    editor.findChild<QPushButton*>("OKButton")->click();
    EXPECT_EQ(types->count(), 16);
    // One answer for the one message that the refused row brings up.
    prompter.answers = {mrOk};
    Click("addType");  // the 17th is refused
    EXPECT_EQ(types->count(), 16);
    // The list and the configuration must stay the same length, as rows are matched by index.
    EXPECT_EQ(config.FileTypes.size(), 16u);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(prompter.Texts().back(), "The maximum number of entries (16) has been reached!");

    // Row 5 edited again writes the value "2".
    types->setCurrentRow(5);
    Click("typeProperties");
    EXPECT_EQ(editor.findChild<QLineEdit*>("NameEdit")->text(), "t5");
    editor.Edit("five", "*.5");
    editor.findChild<QPushButton*>("OKButton")->click();
    EXPECT_EQ(types->item(5)->text(), "five");
    // The edit replaces the stored value under the same key, 5 - 3 = 2, and adds no new one.
    EXPECT_EQ(SettingsStore(store.File()).ReadString("filetypes", "2"), "five|*.5");
}

TEST_F(ConfigWindowTest, BuiltInRowsAreNeitherDeletedNorEdited) {
    auto* types = Get<QListWidget>("CheckListBox1");
    // With every question answered by OK, a row that stays has been kept by the window and not by
    // a cancelled prompt.
    prompter.defaultAnswer = mrOk;
    types->setCurrentRow(1);
    Click("deleteType");
    EXPECT_EQ(types->count(), 3);
    Click("typeProperties");
    // The editor does open for a built-in row; the refusal comes when OK is pressed.
    editor.Edit("films", "*.mkv");
    editor.findChild<QPushButton*>("OKButton")->click();
    EXPECT_TRUE(editor.isVisible());  // stays open until cancelled
    EXPECT_EQ(prompter.Texts().back(), "The first three items cannot be changed!");
    editor.findChild<QPushButton*>("cancelButton")->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(types->item(1)->text(), "movies");
    // Nothing was stored program-wide, so the ini file has not even been created.
    EXPECT_FALSE(std::filesystem::exists(store.File()));
}

TEST_F(ConfigWindowTest, CheckingTypesRebuildsThePatternsAndTheLevelInformationFollows) {
    auto* types = Get<QListWidget>("CheckListBox1");
    // setCheckState makes the list emit itemChanged, the same signal a user's tick produces.
    types->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(Get<QLabel>("Label12")->toolTip(), "*.jpg;*.jpeg;*.gif;*.jpe;");
    prompter.defaultAnswer = mrOk;
    Get<QSpinBox>("LevelSpinEdit")->setValue(1);
    Get<QSpinBox>("LevelSpinEdit")->setValue(2);
    Get<QSpinBox>("LevelSpinEdit")->setValue(0);
    // Three level changes with a type ticked raise two messages between them. Unticking the last
    // type at level 0 raises the third, and going to level 3 with no type ticked adds none.
    EXPECT_EQ(prompter.asked.size(), 2u);
    EXPECT_TRUE(prompter.Texts()[0].starts_with("There are any filetypes defined"));
    types->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(prompter.asked.size(), 3u);
    EXPECT_EQ(Get<QLabel>("Label12")->text(), "");
    Get<QSpinBox>("LevelSpinEdit")->setValue(3);
    EXPECT_EQ(prompter.asked.size(), 3u);
}

TEST_F(ConfigWindowTest, ConnectionLimitAndMirrorsAreSignalledAtOnce) {
    // Collecting the values in a list, and not just the latest one, makes a signal sent twice fail
    // the comparison.
    std::vector<int> limits;
    std::vector<bool> stayOnTop;
    QObject::connect(&window, &TForm1::connectionsChanged, [&](int n) { limits.push_back(n); });
    QObject::connect(&window, &TForm1::stayOnTopChanged, [&](bool on) { stayOnTop.push_back(on); });
    Get<QSpinBox>("ConnectionsSpinEdit")->setValue(20);
    EXPECT_EQ(limits, std::vector<int>{20});
    EXPECT_EQ(config.Connections, 20);
    Get<QCheckBox>("StayOnTopCheckBox")->click();
    EXPECT_EQ(stayOnTop, std::vector<bool>{true});
    EXPECT_TRUE(config.StayOnTopMenu);
    // Rebinding moves the spin box from 20 back to its default 5 and unticks the stay-on-top box,
    // yet neither list may grow.
    Load(IniFile());  // showing settings is no change
    EXPECT_EQ(limits.size(), 1u);
    EXPECT_EQ(stayOnTop.size(), 1u);
}

// A program-wide box: written to Tramel.ini when clicked, not with the configuration, and signalled so
// that the main window follows at once.
TEST_F(ConfigWindowTest, TheRunStripBoxIsWrittenAndSignalledAtOnce) {
    std::vector<bool> shown;
    QObject::connect(&window, &TForm1::runStripChanged, [&](bool on) { shown.push_back(on); });
    auto* box = Get<QCheckBox>("RunStripCheckBox");
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_EQ(shown, std::vector<bool>{false});
    EXPECT_FALSE(program.ShowRunStrip);
    EXPECT_EQ(SettingsStore(store.File()).ReadString("config", "ShowRunStrip"), "0");
    // Changed behind the window's back: the box was unticked by the click, so ShowSettings has to
    // tick it again without reporting that as a user's change.
    program.ShowRunStrip = true;
    window.ShowSettings();  // showing settings is no change
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(shown.size(), 1u);
    ApplyTexts(&window, TextSet::German);
    EXPECT_EQ(box->text(), "Leiste des Laufs zeigen");
    ApplyTexts(&window, TextSet::English);
    EXPECT_EQ(box->text(), "show the run strip");
}

TEST_F(ConfigWindowTest, MainProxiesReplaceTheConfigurationsOwnOnRequest) {
    // The main proxies live in the program-wide store, the configuration's own in its record;
    // different host names show which one is in use.
    store.WriteBool("config", "Proxies", true);
    store.WriteString("config", "HTTPProxy", "main.lan");
    IniFile trc;
    trc.WriteString("config", "HTTPProxy", "own.lan");
    Load(trc);
    // Answers are used in order: the first click is cancelled and must change nothing, the second
    // is confirmed.
    prompter.answers = {mrCancel, mrOk};
    Click("LoadMainProxiesButton");
    EXPECT_EQ(config.HTTPProxy, "own.lan");
    Click("LoadMainProxiesButton");
    EXPECT_EQ(prompter.Texts()[0],
              "Really replace these special proxy-adjustments in\r\n'test.trc' by the general values?");
    EXPECT_EQ(config.HTTPProxy, "main.lan");
    EXPECT_EQ(Get<QLineEdit>("HTTPProxyEdit")->text(), "main.lan");
    // The main settings have proxies switched on, so the field becomes editable. The box and the
    // button swap their states, since the configuration no longer has proxies of its own.
    EXPECT_TRUE(Get<QLineEdit>("HTTPProxyEdit")->isEnabled());
    EXPECT_TRUE(Get<QCheckBox>("SaveSpecialProxyCheckBox")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("LoadMainProxiesButton")->isEnabled());
}

TEST_F(ConfigWindowTest, DirectoryFieldGetsItsSeparatorAndMovesTheDownloadDirectory) {
    QStringList moved;
    QObject::connect(&window, &TForm1::downloadDirChanged, [&](const QString& d) { moved << d; });
    auto* edit = Get<QLineEdit>("verzeichnisedit");
    edit->setText("/data/site");
    // setText does not emit editingFinished; sending it by hand stands for Enter or leaving the
    // field.
    emit edit->editingFinished();
    EXPECT_EQ(edit->text(), "/data/site/");
    EXPECT_EQ(config.Dir, "/data/site/");
    edit->setText("");
    emit edit->editingFinished();
    // The emptied field sends no signal, so the first directory remains the only entry.
    EXPECT_EQ(moved, QStringList{"/data/site/"});
}

TEST_F(ConfigWindowTest, ColourEditorEditsTheClickedPanelsColour) {
    EXPECT_EQ(Get<QSpinBox>("RSpinEdit")->value(), 0x00);
    EXPECT_EQ(Get<QSpinBox>("BSpinEdit")->value(), 0x99);
    Get<QSpinBox>("RSpinEdit")->setValue(0x40);
    // Only the red part changes: 00 10 99 becomes 40 10 99.
    EXPECT_EQ(config.ColBack, "#401099");
    // A QLabel has no click(), so a press is built by hand. sendEvent delivers it before
    // returning, which lets the event live on the stack and the next line see the result.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(Get<QLabel>("LinkPanel"), &press);
    EXPECT_TRUE(Get<QLabel>("LinkPanel")->font().bold());
    // The spin boxes now hold the link colour, 99 FF 99; green set to 80 gives 99 80 99.
    EXPECT_EQ(Get<QSpinBox>("GSpinEdit")->value(), 0xFF);
    Get<QSpinBox>("GSpinEdit")->setValue(0x80);
    EXPECT_EQ(config.ColLink, "#998099");
    // Refilling the three spin boxes for another panel must not write into the colour edited
    // before.
    EXPECT_EQ(config.ColBack, "#401099");
}

TEST_F(ConfigWindowTest, GermanSwitchReachesTabsLabelsAndItems) {
    ApplyTexts(&window, TextSet::German);
    auto* pages = Get<QTabWidget>("PageControl2");
    QStringList titles;
    // Tab titles are held by the QTabWidget and not by the pages, so they are read by index.
    for (int i = 0; i < pages->count(); ++i) titles << pages->tabText(i);
    EXPECT_EQ(titles, (QStringList{"Import", "Download", "Dateitypen", "Sichern", "Beenden", "Sonstiges",
                                   "Proxies", "Report"}));
    EXPECT_EQ(Get<QTabWidget>("PageControl3")->tabText(0), "Allgemein");
    EXPECT_EQ(Get<QLabel>("Label5")->text(), "Verzeichnis:");
    EXPECT_EQ(Get<QPushButton>("SaveCfg")->text(), "Sichern");
    EXPECT_EQ(Get<QGroupBox>("FrameGroup")->findChildren<QRadioButton*>()[1]->text(), "rechts");
    EXPECT_EQ(Get<QLabel>("Label14")->text(), "Wiederholungen der abgebrochenen Downloads");
    EXPECT_EQ(Get<QLabel>("VersionLabel")->text(), "Version 2.00 (18.10.2001)");
    // Switching back shows that texts are replaced in both directions, not just once from the
    // initial language.
    ApplyTexts(&window, TextSet::English);
    EXPECT_EQ(pages->tabText(3), "save");
    EXPECT_EQ(Get<QCheckBox>("StayOnTopCheckBox")->text(), "window on top");
}

TEST_F(ConfigWindowTest, RightClickGivesThePagesHelpContext) {
    // The lookup is called directly, without a mouse event. Controls give the number of their
    // page; the window itself gives 20.
    EXPECT_EQ(window.HelpContextOf(Get<QCheckBox>("RefererCheckBox")), 22);
    EXPECT_EQ(window.HelpContextOf(Get<QCheckBox>("StayOnTopCheckBox")), 26);
    EXPECT_EQ(window.HelpContextOf(Get<QPushButton>("SaveCfg")), 28);
    EXPECT_EQ(window.HelpContextOf(Get<QLineEdit>("FTPProxyEdit")), 29);
    EXPECT_EQ(window.HelpContextOf(Get<QLabel>("BackLabel")), 30);
    EXPECT_EQ(window.HelpContextOf(&window), 20);
}

TEST_F(ConfigWindowTest, ButtonsOfOtherPartsWaitForTheirCommand) {
    auto* exportButton = Get<QPushButton>("ExportButton");
    EXPECT_FALSE(exportButton->isEnabled());
    int runs = 0;
    // Setting a command also enables the button; without that the click below would be ignored and
    // runs would stay 0.
    window.SetCommand("ExportButton", [&runs] { ++runs; });
    exportButton->click();
    EXPECT_EQ(runs, 1);
}

// Changing the flags of a shown widget with setWindowFlags hides it and can recreate its native
// window, so each property that could get lost on the way is set first and compared afterwards.
TEST(TopWindow, KeepsPlaceSizeShapeAndDropTargets) {
    QWidget window;
    window.setAcceptDrops(true);
    window.setGeometry(120, 80, 200, 90);
    window.setMask(QRegion(0, 0, 150, 60, QRegion::Ellipse));
    window.show();
    // Read back after show(), so the comparison is with the place the window really got.
    const QRect before = window.geometry();
    TopWindow(window, true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);
    EXPECT_EQ(window.mask(), QRegion(0, 0, 150, 60, QRegion::Ellipse));
    EXPECT_TRUE(window.acceptDrops());
    TopWindow(window, false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.geometry(), before);
}

}  // namespace
}  // namespace tramel
