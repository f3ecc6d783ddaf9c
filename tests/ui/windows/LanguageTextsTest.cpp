/*
 * Checks that ApplyTexts puts the German or the English texts on a finished window and can be run
 * again to switch back. The main window starts with built-in texts that differ in places from the
 * English set, so going to German and back does not restore the first state. The help menu's two
 * leading entries are tied to command numbers and get their handlers separately.
 */
#include "ui/windows/LanguageTexts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "ui/windows/ConfigWindow.h"
#include "ui/windows/MainWindow.h"

namespace tramel {
namespace {

QString ActionText(const QWidget& window, const char* name) {
    return window.findChild<QAction*>(name)->text();
}

TEST(LanguageTexts, MainWindowStartsWithItsBuiltInTextsAndSwitchesBothWays) {
    TDownloadform window;
    auto* options = window.findChild<QPushButton*>("ShowPopup2");
    EXPECT_EQ(options->toolTip(), "extra options");
    EXPECT_EQ(ActionText(window, "showreport1"), "show report");
    EXPECT_EQ(ActionText(window, "Help1"), "Help");

    ApplyTexts(&window, TextSet::German);
    EXPECT_EQ(options->text(), "Optionen");
    EXPECT_EQ(options->toolTip(), "weiteres...");
    EXPECT_EQ(window.findChild<QCheckBox*>("AutocloseCheckBox")->text(), "autom.");
    EXPECT_EQ(ActionText(window, "showreport2"), "Report anzeigen..");
    EXPECT_EQ(ActionText(window, "close1"), "Schließen");

    // showreport1 was built as "show report" and now reads "add new files", as the English set has
    // it.
    ApplyTexts(&window, TextSet::English);
    EXPECT_EQ(options->toolTip(), "extra Options");
    EXPECT_EQ(ActionText(window, "showreport1"), "add new files");
    EXPECT_EQ(ActionText(window, "Help1"), "Help  F1");
    EXPECT_EQ(ActionText(window, "usepassword"), "use login/password");
}

TEST(LanguageTexts, TheTwoCommandsLeadTheHelpMenuAndRunTheirHandlers) {
    TDownloadform window;
    const QList<QAction*> actions = window.helpMenu()->actions();
    // The entries are taken by index below, so a shorter menu ends the test here.
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "configuration");
    EXPECT_EQ(actions[1]->text(), "show report");
    EXPECT_FALSE(actions[0]->isEnabled());
    int shown = 0;
    // Giving the command a handler is what enables its entry.
    window.SetSystemCommandHandler(kCmdConfiguration, [&shown] { ++shown; });
    EXPECT_TRUE(actions[0]->isEnabled());
    actions[0]->trigger();
    // 0xF205 without its low four bits is 0xF200, so the same handler runs a second time.
    window.SystemCommand(0xF205);  // the low four bits do not matter
    EXPECT_EQ(shown, 2);
    ApplyTexts(&window, TextSet::German);
    EXPECT_EQ(actions[1]->text(), "Report");
}

TEST(LanguageTexts, ConfigurationWindowCaptionFollowsTheSwitch) {
    TForm1 window;
    EXPECT_EQ(window.windowTitle(), "Configuration");
    ApplyTexts(&window, TextSet::German);
    EXPECT_EQ(window.windowTitle(), "Konfiguration");
}

}  // namespace
}  // namespace tramel
