#pragma once
// What every end of the program does with the work it leaves: the cache list is trimmed and saved, the
// deferred entries are appended to todo.lst and the pending report lines are written.
namespace tramel {

class DownloadEngine;
class Prompter;
struct Session;

// False when todo.lst could not be written (the deferred entries are then still in the list).
bool SaveWorkForLater(Session& session, DownloadEngine& engine, Prompter& prompter);

}  // namespace tramel
