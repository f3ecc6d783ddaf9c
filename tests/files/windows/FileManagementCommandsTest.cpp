// The file manager and the export window as the program opens them: from the main window's command and
// the file manager's "extended" button, with the other windows disabled while they are open.
#include "startup/windows/FileManagementCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

#include "files/windows/ExportWindow.h"
#include "files/windows/FileManagerWindow.h"
#include "pages/browser/Browser.h"
#include "startup/EngineOnTempDir.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"

namespace tramel {
namespace {

// Returns the first open or hidden window of the wanted type. It throws instead of returning null,
// so callers can bind a reference and a window that was not created ends the test at once.
template <typename Window>
Window& Find(const ProgramWindows& windows) {
    for (QWidget* window : windows.Windows())
        if (auto* found = qobject_cast<Window*>(window)) return *found;
    throw std::logic_error("missing window");
}

TEST(FileManagementCommands, TheFileManagerOpensAndClosesFromTheMainWindowAndLeadsToTheExport) {
    test::EngineOnTempDir rig;
    // One import, day1/Site, with its address file and its page; the export tree at the end lists
    // day1 as its single top item.
    rig.tmp.Write("day1/Site/Tramel.url", "[InternetShortcut]\r\nURL=http://h/index.html\r\n");
    rig.tmp.Write("day1/Site/index.html", "<html></html>");
    ProgramWindows windows(rig.session);
    Browser browser(BrowserContext{rig.session.program, windows.Dialog(), rig.session.language});
    FileManagementCommands commands(rig.session, windows, browser);
    TDateiForm& fileManager = Find<TDateiForm>(windows);
    TExportForm& exportWindow = Find<TExportForm>(windows);
    QAction* command = windows.Main().findChild<QAction*>("FileManagement1");
    ASSERT_NE(command, nullptr);

    command->trigger();
    EXPECT_TRUE(fileManager.isVisible());
    EXPECT_FALSE(windows.Configuration().isEnabled());
    // The same action works as a switch: the second trigger closes the window and gives the other
    // windows back.
    command->trigger();
    EXPECT_FALSE(fileManager.isVisible());
    EXPECT_TRUE(windows.Configuration().isEnabled());

    command->trigger();
    // The button hands over: the file manager closes itself before the export window is checked.
    fileManager.findChild<QPushButton*>("ExportButton")->click();
    EXPECT_FALSE(fileManager.isVisible());
    ASSERT_TRUE(exportWindow.isVisible());
    auto* available = exportWindow.findChild<QTreeWidget*>("TreeView1");
    ASSERT_EQ(available->topLevelItemCount(), 1);
    EXPECT_EQ(available->topLevelItem(0)->text(0), "day1");
    EXPECT_EQ(available->topLevelItem(0)->child(0)->text(0), "Site/index.html");
    // The main window has to stay disabled although the file manager, which disabled it first, is
    // already closed.
    EXPECT_FALSE(windows.Main().isEnabled());
    // Closed through the window itself, not through the command; this way too has to enable the
    // others again.
    exportWindow.close();
    EXPECT_TRUE(windows.Main().isEnabled());
    EXPECT_TRUE(windows.Configuration().isEnabled());
}

}  // namespace
}  // namespace tramel
