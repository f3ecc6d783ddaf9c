#pragma once
// The download engine assembled in one place: the network loop, the scheduler with its HTTP and FTP
// transfers, the link follower that takes the received pages, the site logins and the diagnostic log,
// all working on the lists, settings, report lists and cache of one Session. The program, the headless
// mode, the end-to-end tests and the benchmarks get their engine here and build none of it themselves.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/LinkEntry.h"
#include "pages/links/LinkRules.h"
#include "platform/net/CookieJars.h"
#include "startup/Session.h"

namespace tramel {

class BackgroundSaver;
class CurlMulti;
class Diagnostics;
class FrameChooser;
class LinkFollower;
class LoadWindow;
class LoginAsker;
class Logins;
class NetLoader;
class Offload;
class Prompter;
class RobotsBook;
class RunCheckpoint;
class RunEndActions;
class Scheduler;
class SchedulerView;
class TransferHooks;

// What the engine reports to and asks of whoever runs it; each must outlive the engine.
struct EngineSurroundings {
    SchedulerView& view;
    RunEndActions& runEnd;
    Prompter& prompter;
    FrameChooser& frames;                                         // the frame of a frameset start page
    LoginAsker& loginAsker;                                       // the login for the links of a start page
    std::function<void(const std::string& dir)> showDirectory{};  // "show directory"; unset: none opens
    std::function<void()> startOnlineCheck{};                     // unset: no online message
    // Where the texts of `errormessage` are kept. Unset: the download directory's "diagnostics.log".
    std::filesystem::path diagnosticsLog{};
    std::string caFile{};              // certificates trusted instead of the system's (see HttpRequest)
    LoadWindow* loadWindow = nullptr;  // what shows the single-file loader's progress; unset: nothing does
};

class DownloadEngine {
public:
    // `session` must have its download directory settled and its cache loaded; it outlives the engine.
    DownloadEngine(Session& session, EngineSurroundings surroundings);
    ~DownloadEngine();
    DownloadEngine(const DownloadEngine&) = delete;
    DownloadEngine& operator=(const DownloadEngine&) = delete;

    // Adds an entry at the end of the work list, counted in the run; nothing starts yet.
    void Queue(TLinkEntry entry);
    // Starts what the connection limit allows and runs the event loop until the run has ended. Returns
    // at once when no run is going on (an empty work list, or the hold flag set).
    void RunUntilEnded();
    // Puts all work off to a later run (closing with "&save", an interrupted headless run): waiting
    // entries go to the deferred list, running transfers are aborted to follow them, nothing new starts.
    void DeferAll();
    // Writes the deferred list into todo.lst, passwords protected; false when it could not be written.
    // While the program runs, todo.lst is kept up to date with the unfinished work (RunCheckpoint).
    bool SaveDeferred();
    // After the settings changed while the program runs: takes over what the engine keeps of them (the
    // language and the connection limit). Everything else is read from the settings where it is used.
    void SettingsChanged();
    // Waits until every document handed to the saver is on disk, and takes its reports.
    void FinishWriting();

    Scheduler& Scheduling() { return *scheduler_; }
    LinkFollower& Following() { return *follower_; }
    Logins& SiteLogins() { return *logins_; }
    // The cookie jars of the running imports, which the transfers take theirs from.
    CookieJars& Cookies() { return cookies_; }
    Diagnostics& DiagnosticLog() { return *diagnostics_; }
    // The one single-file loader of the program (skins, the online message): one busy flag for all.
    NetLoader& SingleFileLoader() { return *loader_; }

private:
    class RunWatch;

    RobotsRefusal robotsRefusal();

    Session& session_;
    EngineSurroundings surroundings_;
    // In the order they are built; the scheduler, whose transfers use all the others, goes first. The
    // saver goes last: it writes what the others handed it before they went.
    std::unique_ptr<BackgroundSaver> saver_;
    std::unique_ptr<CurlMulti> multi_;
    CookieJars cookies_;
    std::unique_ptr<Diagnostics> diagnostics_;
    std::unique_ptr<Logins> logins_;
    std::unique_ptr<RobotsBook> robots_;  // the servers' robots.txt, for the scheduler and the follower
    std::unique_ptr<Offload> pageWork_;  // reads and rewrites the received pages beside the event loop
    std::unique_ptr<LinkFollower> follower_;
    std::unique_ptr<TransferHooks> hooks_;
    std::unique_ptr<RunWatch> watch_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<LoadWindow> noLoadWindow_;  // when the surroundings give none
    std::unique_ptr<NetLoader> loader_;
    std::unique_ptr<RunCheckpoint> checkpoint_;  // last: it reads the lists and the scheduler
};

}  // namespace tramel
