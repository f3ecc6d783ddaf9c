// Imports end to end: a dropped link and a local file imported from the fixture site, both duplicate
// questions, a placeholder page dragged back, an old download checked again, the browser's failure
// paths.
#include <gtest/gtest.h>

#include <filesystem>

#include "ImportRig.h"
#include "engine/LinkEntry.h"
#include "engine/ReportBookkeeping.h"
#include "engine/UrlNames.h"
#include "engine/text/StrDiv.h"
#include "pages/import/ImportLog.h"
#include "pages/import/ImportTexts.h"
#include "pages/import/ShortcutFiles.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using test::FixtureSite;
using test::ImportRig;

const fs::path kSite = fs::path(TRAMEL_STARTUP_FIXTURES) / "site";

// Today's date directory below the download directory, as imports make it.
std::string DateDir(const ImportRig& rig) {
    return rig.downloadDir + ValidDirName(ShortDateText(std::time(nullptr))) + "/";
}

std::string Read(const std::string& path) {
    return ReadWholeFile(path).value_or("<missing>");
}

TEST(Import, DroppedLinkDownloadsTheSiteIntoItsTitledDirectory) {
    FixtureSite site;
    ImportRig rig;
    const std::string url = site.Url("/index.html");
    rig.import().newdragdropdivideClick(url, "Start", "", true);
    ASSERT_TRUE(rig.RunUntilEnded(1));

    const std::string dir = DateDir(rig) + "Start/";
    EXPECT_EQ(rig.import().ImportDir(), dir);
    EXPECT_NE(Read(dir + "index.html").find("<img src=\"index.html-img/logo.gif\">"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir + "index.html-img/logo.gif"));
    EXPECT_NE(Read(dir + "index.html-links/a.html").find("TramelURL"), std::string::npos);  // a placeholder
    EXPECT_EQ(RecordedURL(dir), url);

    const std::vector<std::string> log = rig.LogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(ReadImportLogLine(log[0]).url, url);
    EXPECT_EQ(ReadImportLogLine(log[0]).dir, dir);
    ASSERT_EQ(rig.reports.ReportLines.size(), 1u);
    EXPECT_EQ(ReadReportLine(rig.reports.ReportLines[0]).path,
              "../" + fs::path(dir + "index.html").lexically_relative(rig.downloadDir).string());
    EXPECT_FALSE(rig.view.autoclose);
    EXPECT_EQ(rig.view.importEnabled, 1);
}

// A start address that names a directory is saved as "document.htm", the name the report looks for.
TEST(Import, StartAddressEndingInSlashIsSavedAsDocumentHtm) {
    FixtureSite site;
    ImportRig rig;
    rig.import().newdragdropdivideClick(site.Url("/"), "Root", "", true);
    ASSERT_TRUE(rig.RunUntilEnded(1));
    const std::string page = DateDir(rig) + "Root/document.htm";
    EXPECT_NE(Read(page).find("document.htm-img/logo.gif"), std::string::npos);
    ASSERT_EQ(rig.reports.ReportLines.size(), 1u);
    EXPECT_TRUE(ReadReportLine(rig.reports.ReportLines[0]).path.ends_with("/Root/document.htm"));
}

// A local page whose directory records the site's address: its links are resolved against that
// address when the user says so, while the copy, the log and the new shortcut keep the file's address.
TEST(Import, LocalFileUsesTheRecordedAddressAsItsBase) {
    FixtureSite site;
    ImportRig rig;
    const fs::path page = rig.tmp.Write("saved site/index.html", Read(kSite / "index.html"));
    WriteImportShortcut(page.parent_path(), site.Url("/index.html"));
    rig.view.chosenFile = page.string();
    rig.prompter.answers = {mrYes};
    rig.import().getallClick(true);
    ASSERT_TRUE(rig.RunUntilEnded(1));

    ASSERT_EQ(rig.prompter.Texts(),
              std::vector<std::string>{ShortcutBaseQuestion(site.Url("/index.html"), 'e')});
    const std::string dir = DateDir(rig) + "local import/";
    EXPECT_TRUE(fs::exists(dir + "index.html-img/logo.gif"));
    EXPECT_EQ(site.Hits("/logo.gif"), 1);
    EXPECT_EQ(site.Hits("/index.html"), 0);  // the start page came from the disk
    const std::string fileURL = "file://" + page.string();
    EXPECT_EQ(RecordedURL(dir), fileURL);
    ASSERT_EQ(rig.LogLines().size(), 1u);
    EXPECT_EQ(ReadImportLogLine(rig.LogLines()[0]).url, fileURL);
    EXPECT_EQ(rig.view.shownURL, site.Url("/index.html"));
    EXPECT_FALSE(rig.view.busy);
}

TEST(Import, LocalFileThatCannotBeCopiedEndsTheImport) {
    ImportRig rig;
    rig.view.chosenFile = (rig.tmp.path() / "gone.html").string();
    rig.prompter.defaultAnswer = mrOk;
    rig.import().getallClick(true);
    ASSERT_EQ(rig.prompter.asked.size(), 1u);
    EXPECT_EQ(rig.prompter.asked[0].text,
              CopyFailedText(*rig.view.chosenFile, DateDir(rig) + "local import/gone.html", 'e'));
    EXPECT_TRUE(rig.lists.liste.empty());
}

TEST(Import, BrowserImportWithoutBrowserTakesItsFailurePath) {
    struct Case {
        std::string browser;
        std::string message;
        int settingShown;
    };
    for (const Case& c : {Case{"", std::string(kNoBrowserSelected.english), 1},
                          Case{"viewer", std::string(kFoundNoURL.english), 0}}) {
        SCOPED_TRACE(c.browser);
        ImportRig rig;
        rig.program.Browser = c.browser;
        rig.prompter.defaultAnswer = mrOk;
        rig.import().getallClick(false);
        EXPECT_EQ(rig.prompter.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(rig.view.browserSettingShown, c.settingShown);
        EXPECT_FALSE(fs::exists(rig.downloadDir));
        EXPECT_TRUE(rig.lists.liste.empty());
    }
}

// The second import of an address asks first: with "open directories" while its directory exists,
// listing the directory when it is gone. Only "yes" goes on and writes a log line.
TEST(Import, SecondImportOfAnAddressAsksBothDuplicateQuestions) {
    ImportRig rig;
    rig.view.boxes.later = true;  // queued, not loaded
    rig.config.ShowDir = true;
    const std::string url = "http://127.0.0.1:1/page.html";
    rig.import().newdragdropdivideClick(url, "Page", "", true);
    const std::string dir = rig.import().ImportDir();
    ASSERT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(rig.opener.opened, std::vector<std::string>{dir});

    rig.prompter.answers = {mrCancel};
    rig.import().newdragdropdivideClick(url, "Page", "", true);
    ASSERT_EQ(rig.prompter.asked.size(), 1u);
    const test::ScriptedPrompter::Question& exists = rig.prompter.asked[0];
    EXPECT_EQ(exists.text, kDuplicateExists.english);
    EXPECT_EQ(exists.buttons, mbYes | mbCancel);
    ASSERT_EQ(exists.options.extraCaption, kOpenDirectoriesCaption.english);
    EXPECT_EQ(rig.LogLines().size(), 1u);
    EXPECT_EQ(rig.lists.todolist.size(), 1u);

    fs::remove_all(dir);
    rig.prompter.answers = {mrYes};
    rig.import().newdragdropdivideClick(url, "Page", "", true);
    ASSERT_EQ(rig.prompter.asked.size(), 2u);
    EXPECT_EQ(rig.prompter.asked[1].text, DuplicateGoneQuestion({dir}, 'e'));
    EXPECT_NE(rig.prompter.asked[1].text.find("\r\n( " + dir + " )"), std::string::npos);
    EXPECT_EQ(rig.LogLines().size(), 2u);
    EXPECT_EQ(rig.lists.todolist.size(), 2u);
    EXPECT_EQ(rig.lists.TodoCount(), 2);
}

// "show directory" opens the import's folder once: every folder of the site below it, two levels deep,
// is covered by it. A second import opens its own folder, and nothing below that.
TEST(Import, ShowDirectoryOpensOneWindowPerImportOfASiteTwoLevelsDeep) {
    FixtureSite site;
    ImportRig rig;
    rig.config.ShowDir = true;
    rig.config.Level = 3;
    rig.import().newdragdropdivideClick(site.Url("/index.html"), "Start", "", true);
    ASSERT_TRUE(rig.RunUntilEnded(1));
    const std::string dir = rig.import().ImportDir();
    ASSERT_TRUE(fs::exists(dir + "index.html-links/a.html-links/c.html-img/pic.jpg"));  // two levels below
    EXPECT_EQ(rig.opener.opened, std::vector<std::string>{dir});

    rig.import().newdragdropdivideClick(site.Url("/a.html"), "Start", "", true);
    ASSERT_TRUE(rig.RunUntilEnded(2));
    EXPECT_EQ(rig.opener.opened, (std::vector<std::string>{dir, rig.import().ImportDir()}));
}

// A frame chosen from a frameset imported from the disk: with the folder's recorded address taken as the
// base it is fetched from there; without one it is the file beside the frameset, copied and processed in
// the frameset's place. A frame that cannot be copied ends the import with a message.
TEST(Import, AFrameChosenFromALocalFramesetIsFetchedFromItsAddressOrCopiedFromTheDisk) {
    const std::string frameset =
        "<html><frameset cols=\"20%,*\"><frame src=\"menu.html\"><frame src=\"a.html\"></frameset></html>";
    FixtureSite site;
    {
        ImportRig rig;
        const fs::path page = rig.tmp.Write("saved/fs.html", frameset);
        WriteImportShortcut(page.parent_path(), site.Url("/index.html"));
        rig.view.chosenFile = page.string();
        rig.prompter.answers = {mrYes};  // the recorded address is the base
        rig.frameAnswer = "a.html";
        rig.import().getallClick(true);
        ASSERT_TRUE(rig.RunUntilEnded(1));
        EXPECT_EQ(site.Hits("/a.html"), 1);
        EXPECT_NE(Read(rig.import().ImportDir() + "fs.html").find("home"), std::string::npos);
    }
    ImportRig rig;
    const fs::path page = rig.tmp.Write("saved/fs.html", frameset);
    rig.tmp.Write("saved/a.html", "<html><body>the frame beside it</body></html>");
    rig.view.chosenFile = page.string();
    rig.frameAnswer = "a.html";
    rig.import().getallClick(true);
    const std::string local = rig.import().ImportDir() + "fs.html";
    EXPECT_NE(Read(local).find("the frame beside it"), std::string::npos);
    EXPECT_TRUE(rig.lists.liste.empty()) << "nothing to fetch";
    EXPECT_TRUE(rig.prompter.asked.empty());

    rig.frameAnswer = "gone.html";
    rig.prompter.defaultAnswer = mrYes;  // load the address again
    rig.import().getallClick(true);
    ASSERT_EQ(rig.prompter.asked.size(), 2u);
    EXPECT_EQ(rig.prompter.asked[1].text,
              CopyFailedText((page.parent_path() / "gone.html").string(), local, 'e'));

    rig.frameAnswer = "http:///a.html";  // a frame on no server
    rig.import().getallClick(true);
    ASSERT_EQ(rig.prompter.asked.size(), 4u);
    EXPECT_EQ(rig.prompter.asked[3].text,
              AddressNotImportedText("http:///a.html", kAddressWithoutServer, 'e'));
    EXPECT_TRUE(rig.lists.liste.empty());
}

TEST(Import, OpenDirectoriesOpensTheEarlierDirectoriesThatStillExist) {
    ImportRig rig;
    rig.view.boxes.later = true;
    const std::string url = "http://127.0.0.1:1/page.html";
    rig.import().newdragdropdivideClick(url, "One", "", true);
    const std::string first = rig.import().ImportDir();
    rig.prompter.answers = {mrYes};
    rig.import().newdragdropdivideClick(url, "Two", "", true);
    fs::remove_all(rig.import().ImportDir());

    rig.prompter.answers = {mrCancel};
    rig.import().newdragdropdivideClick(url, "Three", "", true);
    ASSERT_EQ(rig.prompter.asked.size(), 2u);
    rig.prompter.asked[1].options.extraAction();
    EXPECT_EQ(rig.opener.opened, std::vector<std::string>{first});
}

// Dragging a placeholder back loads its real page into the placeholder's place without a question,
// rewritten against the copies its directory lists.
TEST(Import, PlaceholderDraggedBackContinuesItsLink) {
    FixtureSite site;
    ImportRig rig;
    rig.import().newdragdropdivideClick(site.Url("/index.html"), "Start", "", true);
    ASSERT_TRUE(rig.RunUntilEnded(1));
    const std::string links = DateDir(rig) + "Start/index.html-links/";
    ASSERT_NE(Read(links + "a.html").find("TramelURL"), std::string::npos);

    rig.import().newdragdropdivideClick(FileUrlOfPath(links + "a.html"), "Tramel-Link", "", true);
    ASSERT_TRUE(rig.RunUntilEnded(2));
    EXPECT_TRUE(rig.prompter.asked.empty());
    EXPECT_EQ(rig.import().ImportDir(), links);
    // Links to pages already on disk lead to those copies, links beyond the level to new placeholders.
    EXPECT_EQ(Read(links + "a.html"),
              "<html><body><img src=\"../index.html-img/logo.gif\">\n<a href=\"../index.html\">home</a> "
              "<a href=\"../index.html-links/b.html\">B</a> <a "
              "href=\"a.html-links/c.html\">C</a>\n</body></html>\n");
    EXPECT_NE(Read(links + "a.html-links/c.html").find("TramelURL"), std::string::npos);
    EXPECT_EQ(site.Hits("/logo.gif"), 1);
    EXPECT_EQ(site.Hits("/a.html"), 1);
    const std::vector<std::string> log = rig.LogLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(ReadImportLogLine(log[1]).url, site.Url("/a.html"));
    EXPECT_EQ(rig.reports.ReportLines.size(), 1u);  // a continued link is no new import
}

// "re-check old download": the picked Tramel.url gives the address; "verify" loads the start page again
// into that directory with the size check, and writes no log line.
TEST(Import, OldDownloadCheckedAgainInItsDirectory) {
    FixtureSite site;
    ImportRig rig;
    rig.import().newdragdropdivideClick(site.Url("/index.html"), "Start", "", true);
    ASSERT_TRUE(rig.RunUntilEnded(1));
    const std::string dir = rig.import().ImportDir();

    rig.config.CheckModified = true;
    rig.view.boxes.later = true;
    rig.prompter.answers = {mrYes};
    const std::string marker = dir + "Tramel.url";
    rig.import().newdragdropdivideClick(PickedMarkerURL(marker), "Start", marker, false);
    EXPECT_EQ(rig.prompter.Texts(), std::vector<std::string>{std::string(kVerifyQuestion.english)});
    EXPECT_EQ(rig.prompter.asked[0].options.yesCaption, kVerifyCaption.english);
    EXPECT_EQ(rig.import().ImportDir(), dir);
    ASSERT_EQ(rig.lists.todolist.size(), 1u);
    const TLinkEntry& entry = rig.lists.todolist[0];
    EXPECT_EQ(entry.address, site.Url("/index.html"));
    EXPECT_EQ(entry.target, dir + "index.html");
    EXPECT_EQ(entry.freshness, "1");
    EXPECT_EQ(entry.level, 0);
    EXPECT_EQ(rig.LogLines().size(), 1u);
}

TEST(Import, DroppedLinkWithAnOldShortcutMayStartANewDownload) {
    ImportRig rig;
    rig.view.boxes.later = true;
    const fs::path marker =
        rig.tmp.Write("old/Tramel.url", "[InternetShortcut]\r\nurl=http://127.0.0.1:1/x.html\r\n");
    rig.prompter.answers = {mrNo};  // "&new download"
    rig.import().newdragdropdivideClick("http://127.0.0.1:1/x.html", "", marker.string(), true);
    EXPECT_EQ(rig.import().ImportDir(), DateDir(rig) + "dir/");
    EXPECT_EQ(rig.LogLines().size(), 0u);  // a question was asked: nothing logged
    ASSERT_EQ(rig.lists.todolist.size(), 1u);
    EXPECT_EQ(rig.lists.todolist[0].target, DateDir(rig) + "dir/x.html");

    rig.prompter.answers = {mrCancel};
    rig.import().newdragdropdivideClick("http://127.0.0.1:1/x.html", "", marker.string(), true);
    EXPECT_EQ(rig.lists.todolist.size(), 1u);
}

// A typo, a scheme that is not fetched or an empty paste: the user is told why, and nothing is made.
TEST(Import, AnAddressThatCannotBeImportedIsRefusedWithAMessage) {
    ImportRig rig;
    rig.prompter.defaultAnswer = mrOk;
    for (const std::string text : {"htp://x", "", "javascript:alert(1)"}) {
        rig.prompter.asked.clear();
        EXPECT_FALSE(rig.import().newdragdropdivideClick(text, text, "", true)) << text;
        ASSERT_EQ(rig.prompter.asked.size(), 1u) << text;
        EXPECT_EQ(rig.prompter.asked[0].kind, MsgKind::Error);
        EXPECT_NE(rig.prompter.asked[0].text.find("import"), std::string::npos) << rig.prompter.asked[0].text;
    }
    EXPECT_FALSE(fs::exists(rig.downloadDir));
    EXPECT_TRUE(rig.lists.liste.empty());
}

// The login inside a dropped address becomes the entry's login prefix: "use password" does not ask
// again, and the directory, its shortcut, the log and the report line hold the address without it.
TEST(Import, ALoginInADroppedAddressTravelsAsTheEntrysLogin) {
    ImportRig rig;
    rig.view.boxes = {true, true};  // "use password", "later"
    const std::string dropped = "http://u:secret@127.0.0.1:1/x.html";
    ASSERT_TRUE(rig.import().newdragdropdivideClick(dropped, dropped, "", true));
    ASSERT_EQ(rig.lists.todolist.size(), 1u);
    EXPECT_EQ(rig.lists.todolist[0].address, "u:secret|http://127.0.0.1:1/x.html");
    EXPECT_EQ(rig.import().ImportDir(), DateDir(rig) + ValidDirName("http://127.0.0.1:1/x.html") + "/");
    EXPECT_EQ(RecordedURL(rig.import().ImportDir()), "http://127.0.0.1:1/x.html");
    EXPECT_EQ(ReadImportLogLine(rig.LogLines().at(0)).url, "http://127.0.0.1:1/x.html");
    EXPECT_EQ(rig.reports.ReportLines.at(0).find("secret"), std::string::npos);
    EXPECT_EQ(rig.view.shownURL, "http://127.0.0.1:1/x.html");
    EXPECT_TRUE(rig.prompter.asked.empty());
}

}  // namespace
}  // namespace tramel
