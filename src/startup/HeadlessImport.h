#pragma once
// "/import URL" from a script or cron: the address is imported like a link dropped on the main window
// without a title, with the configuration's settings, and downloaded without any window, browser or
// folder being shown. "/permanent" queues the configuration's active permanent links the same way.
// Progress goes to the error stream; questions take their unattended answers.
#include <iosfwd>

namespace tramel {

struct Session;

// Exit statuses of a run without windows.
enum HeadlessStatus : int {
    kAllSaved = 0,       // every entry of the run finished
    kSomeGivenUp = 1,    // some entries were given up (their reasons are in the diagnostic log)
    kCannotStart = 2,    // the start-up or the import failed, or a question nobody could answer stopped it
    kInterrupted = 128,  // + the signal: the unfinished work waits in todo.lst for the next run
};

// Runs the start-up, the import of `session.commandLine.importUrl` (or, for "/permanent", the queuing of
// the active permanent links) and the downloads until the run has ended or SIGINT or SIGTERM
// interrupts it. Needs a QCoreApplication. Returns a HeadlessStatus.
int RunHeadlessImport(Session& session, std::ostream& err);

}  // namespace tramel
