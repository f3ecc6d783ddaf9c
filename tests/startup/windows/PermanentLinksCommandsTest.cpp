// The permanent-link commands of the program: the list window shown from the main window's command
// and its "load" button queuing the selected rows into the engine's run.
#include "startup/windows/PermanentLinksCommands.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "pages/browser/Browser.h"
#include "pages/windows/PermanentLinksWindow.h"
#include "startup/EngineOnTempDir.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/windows/MessageDialog.h"

namespace tramel {
namespace {

TEST(PermanentLinksCommands, TheListWindowShowsTheLinksAndLoadsTheSelectedRows) {
    test::EngineOnTempDir rig;
    rig.tmp.Write("site.trc",
                  "[LoadPermanent]\r\ninactive=ii\r\n"
                  "1=http://127.0.0.1:1/a.htm;;A;\"" +
                      rig.tmp.dir() + "a/\";0;1;0;;0;0;\r\n2=http://127.0.0.1:1/b.htm;;B;\"" + rig.tmp.dir() +
                      "b/\";0;1;0;;0;0;\r\n");
    ProgramWindows windows(rig.session);
    Browser browser(BrowserContext{rig.session.program, windows.Dialog(), rig.session.language});
    PermanentLinksCommands commands(rig.session, windows, rig.Engine().Scheduling(), browser);
    commands.showpermanentlinks1Click();

    TLinkForm& list = windows.PermanentLinks();
    EXPECT_TRUE(list.isVisible());
    auto* rows = list.findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    EXPECT_EQ(rows->topLevelItem(1)->text(2), "B");
    EXPECT_EQ(rig.session.permanent.inactiveFlags, "ii");

    // Inactive rows are loaded when chosen here: the button is the user's choice.
    rows->topLevelItem(1)->setSelected(true);
    list.findChild<QPushButton*>("LoadButton")->click();
    EXPECT_EQ(rig.session.lists.WorkCount(), 1);
    EXPECT_EQ(rig.session.reports.PermanentReportLines.size(), 1u);
    EXPECT_TRUE(rig.RunToEnd());
    list.hide();
}

}  // namespace
}  // namespace tramel
