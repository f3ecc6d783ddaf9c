// The main window connected to a real engine: a drop starts an import, "+" and "-" change the limit.
#include "startup/windows/MainWindowWiring.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "engine/Cache.h"
#include "engine/windows/PasswordForm.h"
#include "pages/BrowserPages.h"
#include "pages/windows/FrameForm.h"
#include "startup/DownloadEngine.h"
#include "startup/Session.h"
#include "startup/windows/ProgramWindows.h"
#include "support/EventLoop.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"

namespace tramel {
namespace {

// Builds session, windows, wiring and engine anew for each test. The member order matters: the
// environment variable is set before the session is made, and the windows and the wiring are built
// from members above them. The engine is optional so that it can wait until the constructor body
// has filled in the session.
class MainWindowWiringTest : public testing::Test {
protected:
    MainWindowWiringTest() {
        session.downloadDir = tmp.dir() + "downloads/";
        session.programDir = tmp.dir();
        session.configFileName = tmp.dir() + "site.trc";
        session.cache = std::make_unique<Cache>(session.downloadDir);
        session.config.ShowDir = false;
        session.config.TransferPause = 0;
        // The engine takes the wiring as its view and the wiring needs the engine for its
        // commands, so the engine is built first and then handed over with Attach.
        engine.emplace(session, EngineSurroundings{wiring.View(), wiring, windows.Dialog(),
                                                   windows.FrameWindow(), windows.LoginWindow()});
        wiring.Attach(*engine);
        // A question nobody expects fails the test instead of waiting for an answer.
        unexpected.callOnTimeout([this] {
            if (!windows.Dialog().isVisible()) return;
            ADD_FAILURE() << "unexpected question: " << windows.Dialog().windowTitle().toStdString();
            windows.Dialog().reject();
        });
        // A timer fires only while an event loop runs, so the dialog is looked at every 50 ms
        // during the waits of a test.
        unexpected.start(50);
    }
    // Takes the engine down while the wiring, the windows and the question timer still exist.
    ~MainWindowWiringTest() override { engine.reset(); }

    TDownloadform& Main() { return windows.Main(); }

    test::TempDir tmp;
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    Session session{CommandLine{}};
    ProgramWindows windows{session};
    NoBrowserPages browser;
    MainWindowWiring wiring{session, windows, browser};
    std::optional<DownloadEngine> engine;
    QTimer unexpected;
};

// With "later" checked the start page waits in the todo list: the import itself is what is seen.
TEST_F(MainWindowWiringTest, ADroppedLinkStartsAnImport) {
    Main().SetChecked("LaterCheckBox", true);
    QMimeData data;
    // The data holds address and title, parted by a line end; the log is searched for the address
    // alone.
    data.setData("_NETSCAPE_URL", "http://127.0.0.1:9/start.html\nStart page");
    ASSERT_TRUE(Main().DropLink(data));
    // The import may go on in the event loop after DropLink has returned, so the loop gets up to 5
    // seconds to bring the page into the list.
    ASSERT_TRUE(test::RunUntil([&] { return session.lists.TodoCount() == 1; }, 5000));
    EXPECT_NE(tmp.Read("downloads/import.log").find("http://127.0.0.1:9/start.html"), std::string::npos);
    EXPECT_TRUE(Main().findChild<QPushButton*>("Import")->isEnabled());
}

TEST_F(MainWindowWiringTest, PlusAndMinusKeepTheLimitWithinOneAndFifty) {
    auto* add = Main().findChild<QPushButton*>("addConnection");
    auto* remove = Main().findChild<QPushButton*>("removeConnection");
    auto* shown = Main().findChild<QLabel*>("connectionsLabel");
    // The config is set directly to reach each end of the range without many clicks.
    // SettingsChanged must follow, because assigning the number tells the engine nothing by
    // itself.
    session.config.Connections = 50;
    engine->SettingsChanged();
    add->click();
    EXPECT_EQ(shown->text(), "50");
    session.config.Connections = 1;
    engine->SettingsChanged();
    remove->click();
    EXPECT_EQ(shown->text(), "1");
    add->click();
    EXPECT_EQ(shown->text(), "2");
    // The click has to reach the session's config too, not just the label.
    EXPECT_EQ(session.config.Connections, 2);
}

}  // namespace
}  // namespace tramel
