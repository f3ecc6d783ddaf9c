#pragma once
// Calls from a transfer into modules that sit above the engine: the link follower that takes a received
// page, the folder window of "show directory", and the online message that starts once per program run.
// Every call does nothing unless overridden: a received page is then left unsaved.
#include <functional>
#include <string>

#include "engine/TDownload.h"

namespace tramel {

// Called once a handed-over page is saved (`failure` empty) or could not be; never for a page whose
// processing ended in an exception. Its links may be queued after the call has returned: the scheduler
// hears through PageWorkDone.
using PageDone = std::function<void(const std::string& failure)>;

class TransferHooks {
public:
    virtual ~TransferHooks() = default;
    // A received HTML page (or its cached copy) for the link follower, which saves it under
    // `download.target` and queues its links; `download.linkTable` is the table inherited with the entry.
    // Nobody taking it, the page is done with at once.
    virtual void HandOverPage(const TDownload& /*download*/, const std::string& /*bytes*/, PageDone done) {
        if (done) done({});
    }
    // Pages handed over whose links are not queued yet: the run goes on while there are any.
    virtual int PagesInWork() const { return 0; }
    // "show directory": open the folder a file was saved in (the remembered-folders rule is the
    // implementer's, shared with the imports).
    virtual void ShowDirectory(const std::string& /*dir*/) {}
    // The first data of the program run arrived.
    virtual void StartOnlineCheck() {}
};

}  // namespace tramel
