// The help in the window program: the shipped pages, their anchors, and "Help" opening the page of the
// current language at the context the help menu was opened for.
#include "startup/windows/HelpCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <filesystem>
#include <set>

#include "pages/browser/Browser.h"
#include "startup/HelpPages.h"
#include "startup/Session.h"
#include "startup/windows/ProgramWindows.h"
#include "support/EventLoop.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "ui/Texts.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/HelpPageResources.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"

namespace tramel {
namespace {

class HelpCommandsTest : public testing::Test {
protected:
    HelpCommandsTest() {
        session.programDir = tmp.dir() + "program dir/";
        std::filesystem::create_directories(session.programDir);
        session.program.Browser = "chromium --new-window";
    }

    // Opens the help menu as a right click on `window` at `at` does, then chooses "Help".
    std::string HelpAfterRightClick(QWidget& window, QPoint at) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, window.mapToGlobal(at));
        QCoreApplication::sendEvent(&window, &click);
        QMenu* menu = windows.Main().helpMenu();
        EXPECT_TRUE(menu->isVisible());
        menu->findChild<QAction*>("Help1")->trigger();
        menu->hide();
        const std::size_t before = started.size();
        if (!test::RunUntil([&] { return started.size() > before; })) return {};
        EXPECT_EQ(started.back().front(), "chromium");
        return started.back().back();
    }

    test::TempDir tmp;
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    Session session{CommandLine{}};
    ProgramWindows windows{session};
    std::vector<std::vector<std::string>> started;
    // A browser that records what it is started with.
    BrowserContext context{session.program,
                           windows.Dialog(),
                           session.language,
                           {},
                           {},
                           [this](const std::vector<std::string>& arguments, std::string&) {
                               started.push_back(arguments);
                               return true;
                           }};
    Browser browser{context};
    HelpCommands help{session, windows, browser};
};

TEST_F(HelpCommandsTest, ShippedPagesAreWrittenIntoTheProgramFolder) {
    help.Connect();
    for (const char lang : {'e', 'g'}) {
        const std::string name(HelpFileName(lang));
        const std::string shipped = HelpPageResource(name);
        EXPECT_NE(shipped.find("<html lang=\"" + std::string(lang == 'g' ? "de" : "en") + "\">"),
                  std::string::npos);
        EXPECT_TRUE(tmp.Read("program dir/" + name) == shipped) << name;
    }
}

// Every help context a window asks for: those of the configuration window's controls as it reports
// them, and those of the other windows.
TEST_F(HelpCommandsTest, EveryHelpContextHasItsAnchorInBothPages) {
    std::set<int> contexts = {1, 3, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 34, 40};
    for (const QWidget* control : windows.Configuration().findChildren<QWidget*>())
        contexts.insert(windows.Configuration().HelpContextOf(control));
    for (const char lang : {'e', 'g'}) {
        const std::string page = HelpPageResource(HelpFileName(lang));
        for (const int context : contexts)
            EXPECT_NE(page.find("id=\"context-" + std::to_string(context) + "\""), std::string::npos)
                << HelpFileName(lang) << " lacks context " << context;
    }
}

TEST_F(HelpCommandsTest, RightClickOnAConfigurationControlOpensItsContextInTheCurrentLanguage) {
    session.language = 'g';
    help.Connect();
    TForm1& config = windows.Configuration();
    config.show();
    config.ShowSavePage();
    auto* save = config.findChild<QPushButton*>("SaveCfg");
    ASSERT_TRUE(save && save->isVisible());
    const QPoint onSave = save->mapTo(&config, save->rect().center());
    EXPECT_EQ(HelpAfterRightClick(config, onSave), HelpPageAddress(session.programDir, 'g', 28));
    EXPECT_NE(HelpPageAddress(session.programDir, 'g', 28).find("/program%20dir/Tramel-d.htm#context-28"),
              std::string::npos);

    // The main window's own right click afterwards is for the main window again, in English now.
    session.language = 'e';
    TDownloadform& main = windows.Main();
    main.show();
    EXPECT_EQ(HelpAfterRightClick(main, main.rect().center()), HelpPageAddress(session.programDir, 'e', 3));
}

}  // namespace
}  // namespace tramel
