#pragma once
// One download directory with the engine built by the composition root and the import over it, a
// server of the fixture site on 127.0.0.1, and scripted windows, questions and folders.
#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "pages/browser/BrowserPages.h"
#include "pages/import/Import.h"
#include "pages/import/ImportView.h"
#include "pages/import/ShownFolders.h"
#include "startup/Session.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPrompter.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"

namespace tramel::test {

// Serves tests/pages/fixtures/site; "/" serves its index page. Counts the requests per path.
class FixtureSite {
public:
    FixtureSite();
    std::string Url(const std::string& path) const;
    int Hits(const std::string& path);

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::map<std::string, int> hits_;
    std::optional<ServerThread> running_;  // last: stops serving before the counts go
};

struct ScriptedImportView : ImportView {
    StartPageBoxes boxes;
    std::optional<std::string> chosenFile;  // the file dialog's answer
    std::string shownURL, shownTitle;
    int browserSettingShown = 0, importEnabled = 0, linksCleared = 0;
    bool busy = false, autoclose = true;

    StartPageBoxes Boxes() const override { return boxes; }
    void ClearAutoclose() override { autoclose = false; }
    void SetBusy(bool on) override { busy = on; }
    void ShowImport(const std::string& url, const std::string& title) override {
        shownURL = url;
        shownTitle = title;
    }
    std::optional<std::string> ChooseImportFile(const std::string&) override { return chosenFile; }
    void ShowBrowserSetting() override { ++browserSettingShown; }
    void BringToFront() override {}
    void EnableImport() override { ++importEnabled; }
    void ClearImportedLinks() override { ++linksCleared; }
};

struct RecordingOpener : FolderOpener {
    std::vector<std::string> opened;
    void OpenFolder(const std::string& dir) override { opened.push_back(dir); }
};

class ImportRig {
public:
    ImportRig();
    ~ImportRig();

    // Runs the engine until `runs` runs have ended in all (at most 20 s); false when they did not.
    bool RunUntilEnded(int runs);
    Import& import() { return *import_; }
    // The import asks `pages` instead of `browser` about the browser's page from now on.
    void UseBrowser(BrowserPages& pages);
    // The lines of import.log.
    std::vector<std::string> LogLines() const;

    TempDir tmp;
    ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};  // the key of protected passwords
    Session session{CommandLine{}};
    std::string downloadDir;  // tmp/dl/
    TConfiguration& config = session.config;
    TProgramSettings& program = session.program;
    WorkLists& lists = session.lists;
    ReportBookkeeping& reports = session.reports;
    ScriptedPrompter prompter;
    ScriptedImportView view;
    RecordingOpener opener;
    ShownFolders folders{opener};
    NoBrowserPages browser;
    std::string frameAnswer;  // the frame dialog's: a frame's "src", empty (everything) or kFrameAborted

private:
    void makeImport(BrowserPages& pages);

    struct Engine;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Import> import_;
};

}  // namespace tramel::test
