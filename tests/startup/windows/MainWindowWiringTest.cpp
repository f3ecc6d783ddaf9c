// The main window connected to a real engine: a drop starts an import, "+" and "-" change the limit.
#include "startup/windows/MainWindowWiring.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "engine/Cache.h"
#include "engine/LinkEntry.h"
#include "engine/Scheduler.h"
#include "engine/SchedulerView.h"
#include "engine/UrlNames.h"
#include "engine/WorkLists.h"
#include "engine/windows/PasswordForm.h"
#include "pages/browser/BrowserPages.h"
#include "pages/windows/FrameForm.h"
#include "startup/DownloadEngine.h"
#include "startup/Session.h"
#include "startup/windows/ProgramWindows.h"
#include "support/EventLoop.h"
#include "support/FakeNotifications.h"
#include "support/ScopedEnv.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"
#include "ui/windows/AddressDialog.h"
#include "ui/windows/BandwidthDialog.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/DesktopNotifier.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"
#include "ui/windows/RunStrip.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// The running browser: it tells the page `shown` (nothing while empty) and counts how often it is asked.
class TellingBrowser : public BrowserPages {
public:
    bool CapURL(std::string& url, std::string& title) override {
        ++asked;
        url = shown;
        title = "Shown page";
        return !shown.empty();
    }
    bool BrowserSavePage(const std::string&) override { return false; }

    std::string shown;
    int asked = 0;
};

class MainWindowWiringTest : public testing::Test {
protected:
    MainWindowWiringTest() {
        session.downloadDir = tmp.dir() + "downloads/";
        session.programDir = tmp.dir();
        session.configFileName = tmp.dir() + "site.trc";
        session.cache = std::make_unique<Cache>(session.downloadDir);
        session.config.ShowDir = false;
        session.config.TransferPause = 0;
        engine.emplace(session, EngineSurroundings{wiring.View(), wiring, windows.Dialog(),
                                                   windows.FrameWindow(), windows.LoginWindow()});
        wiring.Attach(*engine);
        // No test tells the end of a run to the desktop of whoever runs the tests.
        wiring.SetNotifier(std::make_unique<DesktopNotifier>(QDBusConnection(QString()), nullptr));
        // A question nobody expects fails the test instead of waiting for an answer.
        unexpected.callOnTimeout([this] {
            if (!windows.Dialog().isVisible()) return;
            ADD_FAILURE() << "unexpected question: " << windows.Dialog().windowTitle().toStdString();
            windows.Dialog().reject();
        });
        unexpected.start(50);
    }
    ~MainWindowWiringTest() override { engine.reset(); }

    TDownloadform& Main() { return windows.Main(); }

    test::TempDir tmp;
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    Session session{CommandLine{}};
    ProgramWindows windows{session};
    TellingBrowser browser;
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

// "+"/"-" and the configuration window's spinner show one limit: each follows the other's change, and the
// next step starts from the limit in force.
TEST_F(MainWindowWiringTest, PlusMinusAndTheSpinnerFollowEachOther) {
    auto* shown = Main().findChild<QLabel*>("connectionsLabel");
    auto* spinner = windows.Configuration().findChild<QSpinBox*>("ConnectionsSpinEdit");
    Main().findChild<QPushButton*>("addConnection")->click();
    EXPECT_EQ(spinner->value(), 6);
    spinner->stepUp();
    EXPECT_EQ(shown->text(), "7");
    EXPECT_EQ(engine->Scheduling().Limit(), 7);
    Main().findChild<QPushButton*>("removeConnection")->click();
    EXPECT_EQ(spinner->value(), 6);
    EXPECT_EQ(shown->text(), "6");
    spinner->stepDown();
    EXPECT_EQ(shown->text(), "5");
    EXPECT_EQ(session.config.Connections, 5);
    EXPECT_EQ(engine->Scheduling().Limit(), 5);
}

// A directory typed into the configuration window takes the next import.
TEST_F(MainWindowWiringTest, TheNextImportGoesIntoTheChangedDirectory) {
    auto* field = windows.Configuration().findChild<QLineEdit*>("verzeichnisedit");
    field->setText(QString::fromStdString(tmp.dir() + "elsewhere"));
    emit field->editingFinished();
    EXPECT_EQ(session.downloadDir, tmp.dir() + "elsewhere/");
    Main().SetChecked("LaterCheckBox", true);
    QMimeData data;
    data.setData("_NETSCAPE_URL", "http://127.0.0.1:9/start.html\nStart page");
    ASSERT_TRUE(Main().DropLink(data));
    ASSERT_TRUE(test::RunUntil([&] { return session.lists.TodoCount() == 1; }, 5000));
    EXPECT_NE(tmp.Read("elsewhere/import.log").find("http://127.0.0.1:9/start.html"), std::string::npos);
    EXPECT_FALSE(fs::exists(tmp.dir() + "downloads/import.log"));
}

// Answers the next file dialog with `answer` (a file to accept, or empty to cancel) and tells what it showed.
struct FileDialogSeen {
    QString title;
    QStringList filters;
};
void AnswerFileDialog(FileDialogSeen& seen, const QString& answer) {
    QTimer::singleShot(0, [&seen, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return ADD_FAILURE() << "no file dialog";
        seen = {dialog->windowTitle(), dialog->nameFilters()};
        if (answer.isEmpty()) return dialog->reject();
        dialog->selectFile(answer);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST_F(MainWindowWiringTest, TheImportsFileDialogHasItsTitleAndFilters) {
    struct Case {
        char lang;
        QString title;
        QStringList filters;
    };
    for (const Case& c : {Case{'e', "Open", {"HTML-files (*.htm*)", "all files (*)"}},
                          Case{'g', "Öffnen", {"HTML-Dateien (*.htm*)", "alle Dateien (*)"}}}) {
        session.language = c.lang;
        FileDialogSeen seen;
        AnswerFileDialog(seen, {});
        Main().findChild<QAction*>("Importfromfile1")->trigger();
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.filters, c.filters);
    }
}

// "Save CFG" under another name: the title names the configuration now in use, also once a run updates it.
TEST_F(MainWindowWiringTest, AfterSavingUnderAnotherNameTheTitleNamesIt) {
    session.config.Dir = session.downloadDir;
    session.config.Skin = "Blue";  // no skin notice
    windows.Configuration().ShowSettings();
    FileDialogSeen seen;
    AnswerFileDialog(seen, QString::fromStdString(tmp.dir() + "other.trc"));
    windows.Configuration().findChild<QPushButton*>("SaveCfg")->click();
    EXPECT_EQ(session.configFileName, tmp.dir() + "other.trc");
    EXPECT_EQ(Main().windowTitle(), "other.trc");
    engine->Scheduling().updatetitle();
    EXPECT_EQ(Main().windowTitle(), "0/0 - other.trc - Tramel");
}

// Nowhere to open a page: the configuration window shows the browser field, ready for typing.
TEST_F(MainWindowWiringTest, TheBrowserSettingIsShownWithItsFieldFocused) {
    wiring.ShowBrowserSetting();
    TForm1& configuration = windows.Configuration();
    EXPECT_TRUE(configuration.isVisible());
    auto* pages = configuration.findChild<QTabWidget*>("PageControl2");
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheet4");
    EXPECT_EQ(configuration.focusWidget(), configuration.findChild<QLineEdit*>("BrowserEdit"));
    configuration.hide();
}

// The language switch and the browser field are program-wide: written when they change, not at closing.
TEST_F(MainWindowWiringTest, LanguageAndBrowserAreWrittenWhenTheyChange) {
    TForm1& configuration = windows.Configuration();
    configuration.findChild<QGroupBox*>("LanguageGroup")->findChildren<QRadioButton*>()[1]->click();
    auto* browserField = configuration.findChild<QLineEdit*>("BrowserEdit");
    browserField->setFocus();
    browserField->selectAll();
    for (QChar c : QString("web --new")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(browserField, &press);
    }
    emit browserField->editingFinished();
    const SettingsStore written(session.settings.File());
    EXPECT_EQ(written.ReadString("config", "Language"), "g");
    EXPECT_EQ(written.ReadString("config", "Browser"), "web --new");
}

// The strip counts what the engine reports to the window, in the window's language, and the connection
// list still gets every report.
TEST_F(MainWindowWiringTest, TheRunStripShowsFilesAndBytesOfTheRun) {
    auto* figures = Main().findChild<QLabel*>("RunFigures");
    ASSERT_NE(figures, nullptr);
    for (int i = 0; i < 3; ++i) session.lists.Queue(ParseLinkEntry("http://h/" + std::to_string(i)));
    SchedulerView& view = wiring.View();
    view.SlotStarted(1, "http://h/0", "http://h/0");
    view.SlotStarted(2, "http://h/1", "http://h/1");
    view.BytesReceived(1, 1500);
    view.BytesReceived(2, 2500);
    view.SlotFreed(1);
    session.lists.Finish();
    struct Case {
        char lang;
        const char* start;
    };
    for (const Case& c : {Case{'e', "1/3 files · 4KB · "}, Case{'g', "1/3 Dateien · 4KB · "}}) {
        windows.SwitchLanguage(c.lang);
        Main().Strip().Refresh();
        EXPECT_TRUE(figures->text().startsWith(QString::fromUtf8(c.start))) << figures->text().toStdString();
    }
    EXPECT_EQ(Main().findChild<QTreeWidget*>("ListView1")->topLevelItemCount(), 1);
}

// The configuration window's box hides and shows the strip at once.
TEST_F(MainWindowWiringTest, TheRunStripFollowsItsConfigurationBox) {
    Main().show();
    auto* box = windows.Configuration().findChild<QCheckBox*>("RunStripCheckBox");
    ASSERT_TRUE(Main().Strip().isVisible());
    box->click();
    EXPECT_FALSE(Main().Strip().isVisible());
    EXPECT_FALSE(session.program.ShowRunStrip);
    box->click();
    EXPECT_TRUE(Main().Strip().isVisible());
    Main().hide();
}

// Paused by the options menu's entry or by its key, nothing new starts and the title says so; closing
// asks about the waiting entries as it always does.
TEST_F(MainWindowWiringTest, PauseHoldsTheRunAndClosingStillAsks) {
    auto* pause = Main().findChild<QAction*>("pauserun1");
    ASSERT_NE(pause, nullptr);
    // The key belongs to the window, so it works with the menu closed.
    EXPECT_EQ(pause->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_TRUE(Main().actions().contains(pause));
    Main().show();
    pause->trigger();
    ASSERT_TRUE(pause->isChecked());
    EXPECT_TRUE(engine->Scheduling().Paused());
    EXPECT_TRUE(Main().windowTitle().startsWith("0/0 paused - ")) << Main().windowTitle().toStdString();
    // The strip guesses no time left while nothing starts.
    auto* figures = Main().findChild<QLabel*>("RunFigures");
    for (char lang : {'e', 'g'}) {
        windows.SwitchLanguage(lang);
        Main().Strip().Refresh();
        EXPECT_TRUE(figures->text().endsWith(lang == 'e' ? " · paused" : " · angehalten"))
            << figures->text().toStdString();
    }
    windows.SwitchLanguage('e');

    for (int i = 0; i < 2; ++i)
        session.lists.Queue(ParseLinkEntry("http://127.0.0.1:9/" + std::to_string(i)));
    engine->Scheduling().loadlist();
    EXPECT_EQ(engine->Scheduling().ConnectionsInUse(), 0);

    QString asked;
    QTimer::singleShot(0, [this, &asked] {
        for (auto* memo : windows.Dialog().findChildren<QPlainTextEdit*>()) asked += memo->toPlainText();
        windows.Dialog().reject();
    });
    Main().close();
    EXPECT_TRUE(asked.contains("There are files in the todo-list!")) << asked.toStdString();
    EXPECT_TRUE(Main().isVisible());

    pause->trigger();
    EXPECT_FALSE(engine->Scheduling().Paused());
    EXPECT_FALSE(Main().windowTitle().contains("paused"));
    Main().Strip().Refresh();
    EXPECT_FALSE(figures->text().contains("paused")) << figures->text().toStdString();
    engine->Scheduling().AbortAllToDefer();
}

// No browser to ask: Import opens the address window, prefilled only with an address from the clipboard,
// and what is confirmed there is imported as a drop is.
TEST_F(MainWindowWiringTest, WithoutABrowserImportAsksForTheAddress) {
    auto* import = Main().findChild<QPushButton*>("Import");
    for (const QString& clipboard : {QString("no address here"), QString("")}) {
        QApplication::clipboard()->setText(clipboard);
        import->click();
        auto* dialog = Main().findChild<AddressDialog*>("AddressDialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("AddressEdit")->text(), "");
        dialog->reject();
    }
    QApplication::clipboard()->setText("http://127.0.0.1:9/start.html");
    import->click();
    auto* dialog = Main().findChild<AddressDialog*>("AddressDialog");
    EXPECT_EQ(dialog->windowTitle(), "Import an address");
    auto* field = dialog->findChild<QLineEdit*>("AddressEdit");
    EXPECT_EQ(field->text(), "http://127.0.0.1:9/start.html");
    field->setText("http://127.0.0.1:9/typed.html");
    Main().SetChecked("LaterCheckBox", true);
    dialog->findChild<QPushButton*>("AddressOk")->click();
    ASSERT_TRUE(test::RunUntil([&] { return session.lists.TodoCount() == 1; }, 5000));
    EXPECT_NE(tmp.Read("downloads/import.log").find("http://127.0.0.1:9/typed.html"), std::string::npos);
}

// Import asks the running browser once; the address it tells is the one imported, and a browser that
// tells none leads to the address window without a second question.
TEST_F(MainWindowWiringTest, ImportAsksTheBrowserOnce) {
    session.program.Browser = "web";
    session.config.LoadFromNet = 1;  // the start page is loaded, not saved by the browser
    Main().SetChecked("LaterCheckBox", true);
    auto* import = Main().findChild<QPushButton*>("Import");
    browser.shown = "http://127.0.0.1:9/shown.html";
    import->click();
    EXPECT_EQ(browser.asked, 1);
    EXPECT_EQ(session.lists.TodoCount(), 1);
    EXPECT_NE(tmp.Read("downloads/import.log").find("http://127.0.0.1:9/shown.html"), std::string::npos);

    browser.shown.clear();
    QApplication::clipboard()->clear();
    import->click();
    EXPECT_EQ(browser.asked, 2);
    auto* dialog = Main().findChild<AddressDialog*>("AddressDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
}

// A site with a page that is not there: the run ends while the window is not active, the desktop is
// told what was saved and given up, and its action opens the saved start page, as "open the copy" does.
class RunEndNoticeTest : public MainWindowWiringTest {
protected:
    RunEndNoticeTest() {
        server.Get("/start.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<a href=\"b.html\">b</a> <a href=\"gone.html\">gone</a>", "text/html");
        });
        server.Get("/b.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<p>b</p>", "text/html");
        });
        server.Get("/two.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<a href=\"c.html\">c</a>", "text/html");
        });
        server.Get("/c.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<p>c</p>", "text/html");
        });
        session.config.Level = 1;
        session.config.TryAgain = 0;
        wiring.SetOpenPage([this](const std::string& address) { opened.push_back(address); });
        wiring.SetNotifier(std::make_unique<DesktopNotifier>(bus.Connect(), [](const std::string&) {}));
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running.port()) + path;
    }
    void Drop(const std::string& path) {
        QMimeData data;
        data.setData("_NETSCAPE_URL", QByteArray::fromStdString(Url(path) + "\nStart page"));
        ASSERT_TRUE(Main().DropLink(data));
    }
    bool CopyOffered() {
        emit Main().findChild<QMenu*>("PopupMenu2")->aboutToShow();
        return Main().findChild<QAction*>("opencopy1")->isEnabled();
    }

    httplib::Server server;
    test::ServerThread running{server};
    test::OwnSessionBus bus;
    test::FakeNotificationService service{bus.Connect()};
    std::vector<std::string> opened;
};

TEST_F(RunEndNoticeTest, TheDesktopIsToldAndItsActionOpensTheCopy) {
    EXPECT_FALSE(CopyOffered());
    QMimeData data;
    data.setData("_NETSCAPE_URL", QByteArray::fromStdString(Url("/start.html") + "\nStart page"));
    ASSERT_TRUE(Main().DropLink(data));
    ASSERT_TRUE(test::RunUntil([&] { return service.calls.size() == 1; }, 10000));
    const test::NotifyCall call = service.calls[0];
    EXPECT_EQ(call.summary, "2 files saved, 1 given up");
    EXPECT_TRUE(call.body.endsWith("/start.html")) << call.body.toStdString();
    EXPECT_TRUE(fs::is_regular_file(call.body.toStdString()));
    EXPECT_EQ(call.actions, (QStringList{"default", "open the copy", "open-copy", "open the copy"}));
    const std::string copy = FileUrlOfPath(call.body.toStdString());

    service.Invoke(call.id, "open-copy");
    ASSERT_TRUE(test::RunUntil([&] { return opened.size() == 1; }, 5000));
    EXPECT_EQ(opened[0], copy);
    ASSERT_TRUE(CopyOffered());
    Main().findChild<QAction*>("opencopy1")->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{copy, copy}));
}

// A second import in the same session is told, and shown in the strip, with its own files alone.
TEST_F(RunEndNoticeTest, EachRunIsToldItsOwnFiles) {
    auto* figures = Main().findChild<QLabel*>("RunFigures");
    Drop("/start.html");
    ASSERT_TRUE(test::RunUntil([&] { return service.calls.size() == 1; }, 10000));
    EXPECT_EQ(service.calls[0].summary, "2 files saved, 1 given up");
    Main().Strip().Refresh();
    EXPECT_TRUE(figures->text().startsWith("2/3 files")) << figures->text().toStdString();
    Drop("/two.html");
    ASSERT_TRUE(test::RunUntil([&] { return service.calls.size() == 2; }, 10000));
    EXPECT_EQ(service.calls[1].summary, "2 files saved, 0 given up");
    Main().Strip().Refresh();
    EXPECT_TRUE(figures->text().startsWith("2/2 files")) << figures->text().toStdString();
    // The title keeps counting the whole session.
    EXPECT_TRUE(Main().windowTitle().startsWith("4/5")) << Main().windowTitle().toStdString();
}

// Before any import there is no copy to offer; once the copy is gone the entry says so.
TEST_F(RunEndNoticeTest, WithoutACopyTheEntrySaysSo) {
    EXPECT_FALSE(CopyOffered());
    const fs::path page = tmp.Write("local/page.html", "<p>here</p>");
    QMimeData data;
    data.setData("_NETSCAPE_URL", QByteArray::fromStdString(FileUrlOfPath(page.string()) + "\nLocal page"));
    ASSERT_TRUE(Main().DropLink(data));
    ASSERT_TRUE(test::RunUntil([&] { return CopyOffered(); }, 5000));
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(session.downloadDir))
        if (file.path().filename() == "page.html") fs::remove(file.path());
    for (char lang : {'e', 'g'}) {
        session.language = lang;
        QString told;
        QTimer::singleShot(0, [this, &told] {
            for (auto* memo : windows.Dialog().findChildren<QPlainTextEdit*>()) told += memo->toPlainText();
            windows.Dialog().reject();
        });
        Main().findChild<QAction*>("opencopy1")->trigger();
        EXPECT_EQ(told.trimmed().toStdString(), lang == 'e'
                                                    ? "No import has saved its start page yet."
                                                    : "Noch kein Import hat seine Startseite gespeichert.");
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(CopyOffered());
}

// The options menu's bandwidth entry sets the run's limit in a small window in the program's language,
// and the configuration window shows it; cancelled, the window changes nothing.
TEST_F(MainWindowWiringTest, TheBandwidthEntrySetsTheRunsLimit) {
    auto* entry = Main().findChild<QAction*>("bandwidth1");
    ASSERT_NE(entry, nullptr);
    struct Case {
        char lang;
        const char* entryText;
        const char* caption;
        int typed;
        bool confirmed;
    };
    for (const Case& c : {Case{'e', "bandwidth limit...", "Bandwidth limit", 300, true},
                          Case{'g', "Bandbreite begrenzen...", "Bandbreite begrenzen", 700, false}}) {
        SCOPED_TRACE(c.lang);
        windows.SwitchLanguage(c.lang);
        EXPECT_EQ(entry->text().toStdString(), c.entryText);
        entry->trigger();
        auto* dialog = Main().findChild<BandwidthDialog*>("BandwidthDialog");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        auto* field = dialog->findChild<QSpinBox*>("BandwidthSpinEdit");
        EXPECT_EQ(field->value(), session.config.MaxKBps);
        field->setValue(c.typed);
        if (c.confirmed)
            dialog->findChild<QPushButton*>("BandwidthOk")->click();
        else
            dialog->reject();
        EXPECT_EQ(session.config.MaxKBps, 300);
    }
    EXPECT_EQ(windows.Configuration().findChild<QSpinBox*>("MaxKBpsSpinEdit")->value(), 300);
}

}  // namespace
}  // namespace tramel
