#include "install/windows/LanguageWindow.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

namespace tramel::setup {
namespace {

TEST(SetupLanguageWindow, TheButtonWaitsForALanguageAndSpeaksIt) {
    const struct {
        const char* item;
        const char* caption;
        char language;
    } cases[] = {{"English", "&install", 'e'}, {"Deutsch", "&Installieren", 'g'}};
    for (const auto& c : cases) {
        TForm1 window;
        window.show();
        auto* button = window.findChild<QPushButton*>("weiterButton");
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->text(), "install");
        char chosen = 0;
        QObject::connect(&window, &TForm1::installChosen, [&](char language) { chosen = language; });
        window.findChild<QRadioButton*>(c.item)->click();
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->text(), c.caption);
        button->click();
        EXPECT_EQ(chosen, c.language);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST(SetupLanguageWindow, ClosingItWithoutTheButtonInstallsNothing) {
    TForm1 window;
    window.show();
    bool abandoned = false, installed = false;
    QObject::connect(&window, &TForm1::abandoned, [&] { abandoned = true; });
    QObject::connect(&window, &TForm1::installChosen, [&] { installed = true; });
    window.close();
    EXPECT_TRUE(abandoned);
    EXPECT_FALSE(installed);
}

}  // namespace
}  // namespace tramel::setup
