/*
 * Checks what a program start does to the session, the windows and the disk, without opening a
 * window. A test writes its configuration files, scripts the answers and sets the optional parts
 * first; then a command line becomes a session, which the start-up sequence runs to either Running
 * or Ended. Afterwards the test reads the session's fields, the calls the view recorded, the
 * questions the prompter was asked and the files left behind. The data and configuration homes lie
 * in a temporary directory, so two sessions in one test share what the first one stored there and
 * nothing else that is on disk elsewhere is expected.
 */
#include "startup/StartupSequence.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScopedEnv.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/Texts.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// Records what the start-up asks of the windows.
struct RecordingView : StartupView {
    std::vector<std::string> calls;
    std::string directoryField, configurationName;
    // What the folder chooser returns. Left empty, it acts as a chooser closed without a choice,
    // and the start then keeps its default directory.
    std::string chooserAnswer;

    void HideWindows() override { calls.push_back("hide"); }
    void SelectLanguage(char lang) override { calls.push_back(std::string("language ") + lang); }
    void ShowConfigurationName(const std::string& name) override { configurationName = name; }
    int MainWindowTop() const override { return 0; }
    void ApplyLook(const TConfiguration&) override { calls.push_back("look"); }
    void PlaceMainWindow(const TConfiguration&) override { calls.push_back("place"); }
    void DockConfigurationWindow() override { calls.push_back("dock"); }
    void ShowDirectoryPage() override { calls.push_back("directory page"); }
    std::string ChooseDirectory() override { return chooserAnswer; }
    void SetDirectoryField(const std::string& dir) override { directoryField = dir; }
    void SetWindowsEnabled(bool enabled) override { calls.push_back(enabled ? "enable" : "disable"); }
    void ProcessEvents(int) override {}
    void ShowMainWindow() override { calls.push_back("show main"); }
    void CloseMainWindow() override { calls.push_back("close main"); }
    void FinishStart() override { calls.push_back("finish"); }
    // Tells only that the call came at some point; neither its position nor how often it came is
    // checked.
    bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

// `home` must stay the first member: the two environment settings below build their values from
// its path, and members are initialised in the order of their declaration.
class StartupTest : public testing::Test {
protected:
    test::TempDir home;
    test::ScopedEnv dataHome{"XDG_DATA_HOME", home.dir() + "data"};
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", home.dir() + "config"};
    test::ScriptedPrompter prompter;
    RecordingView view;
    StartupParts parts;
    int loads = 0;

    StartupTest() {
        parts.updatetitle = [] {};
        parts.loadlist = [this] { ++loads; };
    }

    // Ends in a slash, as the session's directories do: the tests compare them as plain strings.
    std::string ProgramDirectory() const { return home.dir() + "data/Tramel/"; }
    std::string DownloadDirectory() const { return home.dir() + "dl/"; }

    // A configuration with its download directory set, and a todo.lst of `lines` entries.
    std::string ConfigWithTodo(int lines) {
        const std::string trc =
            home.Write("news.trc", "[config]\r\nDir=" + DownloadDirectory() + "\r\n").string();
        std::string todo;
        // Entry i loads i.html into the file of the same name in the download directory, so two
        // lines give 0.html and 1.html. With 0 lines the file is still written, but empty.
        for (int i = 0; i < lines; ++i)
            todo += "\"http://127.0.0.1/" + std::to_string(i) + ".html\";\"\";\"\";\"" + DownloadDirectory() +
                    std::to_string(i) + ".html\";0;1;;;0;0\r\n";
        home.Write("dl/todo.lst", todo);
        return trc;
    }

    // Builds a new sequence for every call. The session belongs to the test and outlives the run,
    // so its fields can be examined afterwards.
    StartupOutcome Start(Session& session) { return StartupSequence(session, view, prompter, parts).Run(); }
};

TEST_F(StartupTest, FirstStartAsksForTheDirectoryAndOkTakesTheResultsFolder) {
    Session session(ParseCommandLine({}));
    prompter.answers = {mrOk};
    EXPECT_EQ(Start(session), StartupOutcome::Running);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, NoDirectoryQuestion("default.trc", 'e'));
    EXPECT_EQ(prompter.asked[0].buttons, mbOK);
    EXPECT_EQ(prompter.asked[0].options.extraCaption, "choose &dir.");
    EXPECT_EQ(session.configFileName, ProgramDirectory() + "default.trc");
    // The folder under results/ carries the full name of the configuration file, extension
    // included: default.trc gives results/default.trc/.
    EXPECT_EQ(session.downloadDir, ProgramDirectory() + "results/default.trc/");
    EXPECT_EQ(view.directoryField, session.downloadDir);
    EXPECT_TRUE(session.configMode);
    EXPECT_TRUE(view.configurationName.empty());
    EXPECT_TRUE(view.Called("directory page"));
    EXPECT_TRUE(view.Called("show main"));
}

// The session gets the same fallback directory as after OK; the difference seen here is that the
// field in the window is left empty.
TEST_F(StartupTest, ClosingTheDirectoryQuestionKeepsTheFieldEmptyButStillHasADirectory) {
    Session session(ParseCommandLine({}));
    prompter.answers = {mrCancel};
    Start(session);
    EXPECT_EQ(view.directoryField, "");
    EXPECT_EQ(session.downloadDir, ProgramDirectory() + "results/default.trc/");
}

// A scripted answer that first presses the extra button, as a user choosing a folder does.
struct ChoosingPrompter : test::ScriptedPrompter {
    int MessageDialog(const std::string& text, MsgKind kind, char lang, int buttons,
                      const DialogOptions& options) override {
        // The action has to run before the scripted answer is returned, since the caller goes on
        // as soon as the dialog closes. Questions without an extra button carry no action, hence
        // the check.
        if (options.extraAction) options.extraAction();
        return ScriptedPrompter::MessageDialog(text, kind, lang, buttons, options);
    }
};

TEST_F(StartupTest, AChosenFolderBecomesTheDownloadDirectory) {
    Session session(ParseCommandLine({}));
    ChoosingPrompter choosing;
    // The dialog itself ends with Cancel, which shows that the folder picked through the extra
    // button counts whatever the closing answer is.
    choosing.answers = {mrCancel};
    view.chooserAnswer = home.dir() + "mine/";
    StartupSequence(session, view, choosing, parts).Run();
    EXPECT_EQ(session.downloadDir, home.dir() + "mine/");
}

TEST_F(StartupTest, TodoQuestionUsesSingularForNoneAndOneLinePluralForTwo) {
    for (const auto& [lines, text] : std::vector<std::pair<int, std::string>>{
             {0, TodoQuestion(1, "news.trc", 'e')},
             {1, TodoQuestion(1, "news.trc", 'e')},
             {2, "There are 2 files in the todo-list of \"news.trc\" !\r\nLoad them now?"}}) {
        Session session(ParseCommandLine({ConfigWithTodo(lines)}));
        prompter.asked.clear();
        prompter.answers = {mrNo};
        Start(session);
        ASSERT_EQ(prompter.asked.size(), 1u) << lines;
        EXPECT_EQ(prompter.asked[0].text, text);
        EXPECT_EQ(prompter.asked[0].buttons, mbYes | mbNo);
        // "No" only puts the work off: the list is still marked as pending and its file remains on
        // disk.
        EXPECT_TRUE(session.lists.todoPending);
        EXPECT_TRUE(fs::exists(DownloadDirectory() + "todo.lst"));
        EXPECT_EQ(view.configurationName, "news.trc");
    }
}

// The file is the one copy of the deferred work that survives a crash: it stays until closing has
// written what is left of it.
TEST_F(StartupTest, YesLoadsTheTodoLinesStartsLoadingAndKeepsTheFileForClosing) {
    Session session(ParseCommandLine({ConfigWithTodo(2)}));
    prompter.answers = {mrYes};
    Start(session);
    EXPECT_EQ(session.lists.liste.size(), 2u);
    EXPECT_EQ(session.lists.WorkCount(), 2);
    EXPECT_EQ(session.lists.TodoCount(), 0);
    EXPECT_FALSE(session.lists.todoPending);
    EXPECT_TRUE(session.lists.todoLoaded);
    EXPECT_EQ(session.lists.todoDir, DownloadDirectory());
    // One call covers the whole list, however many entries it holds; here there are two.
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(fs::exists(DownloadDirectory() + "todo.lst"));
}

TEST_F(StartupTest, TheEngineIsBuiltOnceWithTheCacheLoadedBeforeTheTodoListStarts) {
    Session session(ParseCommandLine({ConfigWithTodo(1)}));
    std::vector<std::string> calls;
    // Looks at the cache at the moment of the call, not after the start. Both parts write into one
    // list, so the exact comparison below checks their order and that each ran once.
    parts.buildEngine = [&] { calls.push_back(session.cache ? "build, cache loaded" : "build, no cache"); };
    parts.loadlist = [&] { calls.push_back("loadlist"); };
    prompter.answers = {mrYes};
    Start(session);
    EXPECT_EQ(calls, (std::vector<std::string>{"build, cache loaded", "loadlist"}));
}

TEST_F(StartupTest, ConfigSwitchDocksTheWindowAndAsksNoTodoQuestion) {
    Session session(ParseCommandLine({ConfigWithTodo(2), "/config"}));
    Start(session);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_TRUE(view.Called("dock"));
    EXPECT_TRUE(session.lists.todoPending);
    // The entries are counted as deferred work although no question was asked, and the file keeps
    // them too.
    EXPECT_EQ(session.lists.TodoCount(), 2);
    EXPECT_TRUE(fs::exists(DownloadDirectory() + "todo.lst"));
}

TEST_F(StartupTest, WithoutTheSchedulerTheTodoFileStaysUntouched) {
    // Has to be cleared before the start. An empty `loadlist` means nothing could work through the
    // entries, so no question appears and the list is left pending.
    parts.loadlist = nullptr;
    Session session(ParseCommandLine({ConfigWithTodo(1)}));
    Start(session);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_TRUE(session.lists.todoPending);
    EXPECT_TRUE(fs::exists(DownloadDirectory() + "todo.lst"));
}

TEST_F(StartupTest, ReportModeWithoutDirectoryShowsTheErrorAndEnds) {
    // The section is there but names no Dir, which is the case report mode cannot go on with.
    const std::string trc = home.Write("r.trc", "[config]\r\n").string();
    Session session(ParseCommandLine({trc, "/report"}));
    prompter.answers = {mrOk};
    EXPECT_EQ(Start(session), StartupOutcome::Ended);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, kReportWithoutDirectory.english);
    EXPECT_EQ(prompter.asked[0].kind, MsgKind::Error);
    EXPECT_TRUE(view.Called("close main"));
    EXPECT_FALSE(view.Called("show main"));
}

TEST_F(StartupTest, GermanLanguageAsksInGerman) {
    fs::create_directories(home.dir() + "config/Marquil");
    home.Write("config/Marquil/Tramel.ini", "[config]\r\nLanguage=German\r\n");
    Session session(ParseCommandLine({}));
    prompter.answers = {mrOk};
    Start(session);
    EXPECT_TRUE(view.Called("language g"));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, NoDirectoryQuestion("default.trc", 'g'));
    EXPECT_EQ(prompter.asked[0].options.extraCaption, "Aus&wählen");
}

TEST_F(StartupTest, SetupSwitchesFailWhenSetupIsNotBuiltIn) {
    Session session(ParseCommandLine({"/install"}));
    // `runSetup` is still empty at this point, and the switch must then fail loudly rather than
    // start the program normally.
    EXPECT_THROW(Start(session), std::runtime_error);
    bool german = false;
    parts.runSetup = [&german](bool g) { german = g; };
    Session germanSetup(ParseCommandLine({"/installger"}));
    EXPECT_EQ(Start(germanSetup), StartupOutcome::Ended);
    // The flag began as false, so true proves both that the setup ran and that /installger handed
    // it the German choice.
    EXPECT_TRUE(german);
}

TEST(LowFreeSpace, WarnsBelowTheBoundOnly) {
    // Zero is not reported as low, so the warning covers 1 up to 5,227,519 and ends exactly at
    // 5,227,520.
    EXPECT_FALSE(IsLowFreeSpace(0));
    EXPECT_TRUE(IsLowFreeSpace(1));
    EXPECT_TRUE(IsLowFreeSpace(5'227'519));
    EXPECT_FALSE(IsLowFreeSpace(5'227'520));
}

// Permanent links are processed at start once a day: the day p-report.log was last written decides.
TEST_F(StartupTest, PermanentLinksRunOnceADay) {
    const std::string trc = home.Write("news.trc", "[config]\r\nDir=" + DownloadDirectory() +
                                                       "\r\n[LoadPermanent]\r\n1=http://h/a.htm;;A;\"" +
                                                       DownloadDirectory() + "\";0;1;0;;0;0;\r\n")
                                .string();
    int runs = 0;
    parts.processPermanentLinks = [&runs] { ++runs; };
    const fs::path log = fs::path(DownloadDirectory()) / "p-report.log";
    const auto now = fs::file_time_type::clock::now();
    struct Case {
        const char* name;
        // No value means that the log file does not exist for this case.
        std::optional<fs::file_time_type> written;
        bool configMode;
        int runs;
    } cases[] = {
        {"no log yet", std::nullopt, false, 1},
        {"written today", now, false, 0},
        {"written yesterday", now - std::chrono::hours(24), false, 1},
        {"configuration mode", std::nullopt, true, 0},
    };
    for (const Case& c : cases) {
        // Clears the log of the case before; removing a file that is not there is no error.
        fs::remove(log);
        if (c.written) {
            home.Write("dl/p-report.log", "");
            // Writing the file gives it the current time, so the wanted time can only be set
            // afterwards.
            fs::last_write_time(log, *c.written);
        }
        runs = 0;
        Session session(ParseCommandLine(c.configMode ? std::vector<std::string>{trc, "/config"}
                                                      : std::vector<std::string>{trc}));
        Start(session);
        EXPECT_EQ(runs, c.runs) << c.name;
        // The entry is read in every case, so a count of 0 runs means the links were held back,
        // not that none were found.
        EXPECT_EQ(session.permanent.lines.size(), 1u) << c.name;
    }
}

// The first start's answer is written into the configuration file (made when missing), so the next
// start finds its directory and asks nothing; a question closed unanswered writes nothing.
TEST_F(StartupTest, TheFirstStartsDirectoryIsKeptInTheConfiguration) {
    struct Case {
        const char* what;
        int answer;
        std::string chosen;  // the folder picked with "choose dir."
        std::string kept;    // the directory the next start uses without asking; empty: it asks again
    };
    const Case cases[] = {
        {"OK", mrOk, "", "data/Tramel/results/default.trc/"},
        {"a chosen folder", mrCancel, "mine/", "mine/"},
        {"closed", mrCancel, "", ""},
    };
    for (const Case& c : cases) {
        const std::string trc = ProgramDirectory() + "default.trc";
        // Makes every case a first start again; otherwise the directory kept by the case before
        // would suppress the question.
        fs::remove(trc);
        ChoosingPrompter first;
        first.answers = {c.answer};
        // The prompter presses the extra button in all three cases, so the empty answer stands for
        // a chooser that was closed, and only the second case picks a folder.
        view.chooserAnswer = c.chosen.empty() ? "" : home.dir() + c.chosen;
        Session session(ParseCommandLine({}));
        StartupSequence(session, view, first, parts).Run();
        EXPECT_EQ(fs::exists(trc), !c.kept.empty()) << c.what;

        test::ScriptedPrompter next;
        // Closes whatever question comes up without pressing the extra button, so the folder still
        // set in the view cannot slip into the second start.
        next.defaultAnswer = mrCancel;
        Session again(ParseCommandLine({}));
        StartupSequence(again, view, next, parts).Run();
        EXPECT_EQ(next.asked.size(), c.kept.empty() ? 1u : 0u) << c.what;
        if (!c.kept.empty()) {
            EXPECT_EQ(again.downloadDir, home.dir() + c.kept) << c.what;
        }
    }
}

// A fresh start takes the desktop's web browser as its browser setting, once: what is stored stays.
TEST_F(StartupTest, TheFirstStartTakesTheDesktopsWebBrowser) {
    const std::string trc =
        home.Write("news.trc", "[config]\r\nDir=" + DownloadDirectory() + "\r\n").string();
    std::string desktop = "web --new-window";
    // Captures the variable by reference: changing `desktop` later changes what the next start
    // would be offered.
    parts.desktopBrowser = [&desktop] { return desktop; };
    Session first(ParseCommandLine({trc}));
    Start(first);
    EXPECT_EQ(first.program.Browser, "web --new-window");
    desktop = "other";
    Session next(ParseCommandLine({trc}));
    Start(next);
    // The second session is a new object, so the old value can only have come from what the first
    // start stored, and it wins over the desktop's new answer.
    EXPECT_EQ(next.program.Browser, "web --new-window");
    EXPECT_TRUE(prompter.asked.empty());
}

}  // namespace
}  // namespace tramel
