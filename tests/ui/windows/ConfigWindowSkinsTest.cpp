// The skin controls of the configuration window: the list, choosing by list or by typing, drops of skin
// addresses, the list-colour box and the gallery button, with the loader and the download as doubles.
#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

#include "support/ConfigWindowRig.h"
#include "support/EventLoop.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// The window starts without its skin services; a test calls `Connect` when it wants them.
class ConfigWindowSkinsTest : public ::testing::Test, protected test::ConfigWindowRig {
protected:
    // The files and the configuration are in place before `Bind`. The skin is spelt `slate` while
    // the file is `Slate.bmp`, so finding it takes a comparison without regard to case. The size
    // is set to real numbers so that a later reset to -1 can be seen.
    ConfigWindowSkinsTest() {
        dir.Write("skins/Slate.bmp", "BM slate");
        dir.Write("skins/Meadow.bmp", "BM meadow");
        config.Skin = "slate";
        config.width = 400;
        config.height = 300;
        Bind();
    }
    // Kept apart from the constructor so that the unconnected window can be tested. It may be
    // called again, as the failure test does to make the list show the configured skin anew. The
    // download double always fails, so the skins that do arrive here come from local files.
    void Connect() {
        SkinServices services;
        services.loadSkin = [this](const std::string& name) {
            loaded.push_back(name);
            return loadWorks;
        };
        services.download = [](const std::string&, const std::string&, const std::string&) { return false; };
        services.galleryAddress = "http://127.0.0.1/skins/";
        services.openInBrowser = [this](const std::string& address) { opened.push_back(address); };
        window.SetSkinServices(std::move(services));
    }
    QComboBox* List() { return Get<QComboBox>("SkinComboBox"); }
    QStringList Items() {
        QStringList items;
        for (int i = 0; i < List()->count(); ++i) items << List()->itemText(i);
        return items;
    }
    // Drags `address` over the control and drops it there; whether the control took it.
    bool Drop(const char* control, const QString& address) {
        QMimeData data;
        // Each address in a `text/uri-list` ends with CRLF, so the line break is part of the
        // format.
        data.setData("text/uri-list", (address + "\r\n").toUtf8());
        QWidget* target = Get<QWidget>(control);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // Qt delivers no drop to a widget that refused the drag, so the helper stops here as well.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    bool loadWorks = true;
    std::vector<std::string> loaded, opened;
};

TEST_F(ConfigWindowSkinsTest, TheSkinControlsWaitForTheLoader) {
    for (const char* name : {"SkinComboBox", "addSkinButton", "OnlineSkinsButton"})
        EXPECT_FALSE(Get<QWidget>(name)->isEnabled()) << name;
    Connect();
    for (const char* name : {"SkinComboBox", "addSkinButton", "OnlineSkinsButton"})
        EXPECT_TRUE(Get<QWidget>(name)->isEnabled()) << name;
}

TEST_F(ConfigWindowSkinsTest, TheListHoldsTheFoldersSkinsWithTheConfigurationsChosen) {
    Connect();
    EXPECT_EQ(Items(), (QStringList{"<none>", "Meadow", "Slate"}));
    // The configured `slate` is matched to the entry `Slate`, third in the list.
    EXPECT_EQ(List()->currentIndex(), 2);
    dir.Write("skins/Orbit.bmp", "BM orbit");
    // Opening the list reads the folder again. Orbit sorts before Slate and moves it from index 2
    // to 3, so the selection is checked by its text.
    List()->showPopup();
    List()->hidePopup();
    EXPECT_EQ(Items(), (QStringList{"<none>", "Meadow", "Orbit", "Slate"}));
    EXPECT_EQ(List()->currentText(), "Slate");
    EXPECT_TRUE(loaded.empty()) << "showing the list puts nothing on";
}

TEST_F(ConfigWindowSkinsTest, TheStandardWindowsEntryFollowsTheLanguage) {
    Connect();
    // Stores the choice in the fixture's `language` when the window reports it, so the list can be
    // rebuilt in the new language.
    QObject::connect(&window, &TForm1::languageChosen, &window, [this](char lang) { language = lang; });
    // The second button of the group is the German one.
    window.findChild<QGroupBox*>("LanguageGroup")->findChildren<QRadioButton*>()[1]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Items(), (QStringList{"<keine>", "Meadow", "Slate"}));
    EXPECT_EQ(List()->currentText(), "Slate");
}

TEST_F(ConfigWindowSkinsTest, ChoosingOrTypingANamePutsTheSkinOn) {
    Connect();
    // Emits the signal Qt sends when the user picks an entry, without opening the popup.
    emit List()->textActivated("Meadow");
    EXPECT_EQ(loaded, std::vector<std::string>{"Meadow"});
    EXPECT_EQ(config.Skin, "Meadow");
    // Putting on a skin discards the saved 400 by 300 size.
    EXPECT_EQ(config.width, -1);
    EXPECT_EQ(config.height, -1);
    emit List()->lineEdit()->textEdited("sla");  // not a skin yet: nothing happens
    emit List()->lineEdit()->textEdited("slate");
    // `sla` is only part of a name and loads nothing. `slate` is complete, and the loader gets the
    // list's spelling, `Slate`.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Meadow", "Slate"}));
    EXPECT_EQ(List()->currentIndex(), 2);
    emit List()->textActivated("<none>");
    // The standard window's entry reaches the loader as an empty name, and the configuration
    // stores it in the same way.
    EXPECT_EQ(loaded.back(), "");
    EXPECT_EQ(config.Skin, "");
}

// However a skin that cannot be worn was asked for, the standard window stands in: the list shows its
// entry and the configuration keeps no skin, as the face does, and the message tells why.
TEST_F(ConfigWindowSkinsTest, ASkinThatCannotBeWornLeavesTheStandardWindowInListAndConfiguration) {
    const QString dropped = QString::fromStdString("file://" + dir.dir() + "elsewhere/bad.bmp");
    dir.Write("elsewhere/bad.bmp", "not a bitmap");
    const struct {
        const char* how;
        char lang;
        std::function<void()> ask;
        std::vector<std::string> told;
    } cases[] = {
        {"chosen from the list",
         'e',
         [this] { emit List()->textActivated("Meadow"); },
         {"Cannot display the choosen skin 'Meadow' !"}},
        {"typed",
         'g',
         [this] { emit List()->lineEdit()->textEdited("meadow"); },
         {"Die gewählte Oberfläche 'Meadow' konnte nicht geladen werden!"}},
        {"dropped",
         'e',
         [&] {
             // A failed `ASSERT` only leaves this function, not the test, so the expectations
             // after `c.ask()` still run.
             ASSERT_TRUE(Drop("addSkinButton", dropped));
             // The import goes on after the drop has returned, so the event loop has to run until
             // the loader is called.
             ASSERT_TRUE(test::RunUntil([&] { return !loaded.empty(); }));
         },
         {"Cannot display the choosen skin 'bad.bmp' !"}},
        {"worn again for the list colours",
         'e',
         [this] { Get<QCheckBox>("ListColorCheckBox")->click(); },
         {}},
    };
    prompter.defaultAnswer = mrOk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        language = c.lang;
        // The previous case left the configuration without a skin; it is set back before `Connect`
        // so that each case starts with Slate chosen.
        config.Skin = "slate";
        prompter.asked.clear();
        loaded.clear();
        loadWorks = true;
        Connect();
        ASSERT_EQ(List()->currentText(), "Slate");
        // Switched off only after connecting, so the failure belongs to the request made by
        // `c.ask()`.
        loadWorks = false;
        c.ask();
        // The list-colour case expects no message: the standard window takes over silently there.
        EXPECT_EQ(prompter.Texts(), c.told);
        EXPECT_EQ(List()->currentIndex(), 0);
        EXPECT_EQ(List()->currentText(), c.lang == 'g' ? "<keine>" : "<none>");
        EXPECT_EQ(config.Skin, "");
    }
}

// A failed copy ends before the loader is called, so the skin being worn stays, unlike after a
// failed load. The configuration even keeps its own spelling, `slate`.
TEST_F(ConfigWindowSkinsTest, ASkinThatCannotBeCopiedInLeavesTheCurrentSkin) {
    Connect();
    prompter.defaultAnswer = mrOk;
    // The drop is accepted although the file does not exist: the address is judged by its name,
    // and the missing file shows up only in the copy.
    ASSERT_TRUE(Drop("SkinComboBox", QString::fromStdString("file://" + dir.dir() + "elsewhere/gone.bmp")));
    ASSERT_TRUE(test::RunUntil([&] { return !prompter.asked.empty(); }));
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Cannot copy the choosen skin 'gone.bmp' !"});
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(List()->currentText(), "Slate");
    EXPECT_EQ(config.Skin, "slate");
}

TEST_F(ConfigWindowSkinsTest, ADroppedSkinIsCopiedInAndShownInTheList) {
    Connect();
    const fs::path source = dir.Write("elsewhere/Green Leaf.bmp", "BM green");
    const QString address = QString::fromStdString("file://" + dir.dir() + "elsewhere/Green%20Leaf.bmp");
    // A wrong ending or a name starting with a dot is refused, so no import begins.
    EXPECT_FALSE(
        Drop("addSkinButton", QString::fromStdString("file://" + dir.dir() + "elsewhere/photo.png")));
    EXPECT_FALSE(Drop("SkinComboBox", "http://127.0.0.1/skins/.hidden.bmp"));
    ASSERT_TRUE(Drop("addSkinButton", address));
    // Checked before the event loop runs again, while the import is still under way.
    EXPECT_FALSE(Get<QWidget>("addSkinButton")->isEnabled()) << "no second skin while one comes in";
    EXPECT_FALSE(List()->isEnabled());
    ASSERT_TRUE(test::RunUntil([&] { return !loaded.empty(); }));
    // A dropped skin is loaded by its full path in the skins folder, whereas one chosen from the
    // list is loaded by its bare name.
    EXPECT_EQ(loaded, std::vector<std::string>{(dir.path() / "skins/Green Leaf.bmp").string()});
    EXPECT_EQ(dir.Read("skins/Green Leaf.bmp"), "BM green");
    EXPECT_EQ(List()->currentText(), "Green Leaf");
    EXPECT_EQ(config.Skin, "Green Leaf");
    EXPECT_TRUE(Get<QWidget>("addSkinButton")->isEnabled());
    EXPECT_TRUE(List()->isEnabled());
    EXPECT_TRUE(Drop("SkinComboBox", address)) << "the list takes skins too";
}

TEST_F(ConfigWindowSkinsTest, TheListColourBoxPutsTheShownSkinOnAgain) {
    Connect();
    Get<QCheckBox>("ListColorCheckBox")->click();
    EXPECT_EQ(loaded, std::vector<std::string>{"Slate"});
    emit List()->textActivated("<none>");
    Get<QCheckBox>("ListColorCheckBox")->click();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Slate", ""}));
}

TEST_F(ConfigWindowSkinsTest, TheOnlineButtonAsksBeforeOpeningTheGallery) {
    Connect();
    // The question must be answered with OK before the address given in `Connect` is opened.
    prompter.answers = {mrOk};
    Get<QPushButton>("OnlineSkinsButton")->click();
    EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1/skins/"});
}

}  // namespace
}  // namespace tramel
