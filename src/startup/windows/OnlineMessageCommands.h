#pragma once
// The online message in the window program: the check the engine starts at the first data of the run,
// its dialog's "onl&ine" button (the main window's `VisitMarquilCom`) and "show infotext". The message
// has a dialog window of its own: it stays open while the run goes on, and the progress and questions of
// the run, which use the shared one, neither close it nor wait for it.
#include <memory>
#include <string>

namespace tramel {

class Browser;
class DownloadEngine;
class OnlineMessage;
class ProgramWindows;
class Tform2;
struct Session;

class OnlineMessageCommands {
public:
    OnlineMessageCommands(Session& session, ProgramWindows& windows, Browser& browser,
                          DownloadEngine& engine);
    ~OnlineMessageCommands();

    // Connects "show infotext" of the configuration window.
    void Connect();
    // The first data of the run arrived.
    void Start();

private:
    // Opens `link` in a new browser, or the maker's web site when it is empty.
    void VisitMarquilCom(const std::string& link);
    void enableInfoTextButton(bool enabled);

    Session& s_;
    ProgramWindows& windows_;
    Browser& browser_;
    std::unique_ptr<Tform2> dialog_;
    std::unique_ptr<OnlineMessage> message_;
};

}  // namespace tramel
