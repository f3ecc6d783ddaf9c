#pragma once
// todo.lst: the deferred entries kept in the download directory between runs, one entry line per line
// with CR LF, written anew at closing. Passwords of logins never reach the file in the clear: they are
// stored protected and restored on reading; lines written with a plain login are still read. A page's
// table stands in the file once, on a table line its children refer to; files whose children each carry
// the whole table are still read, a line at a time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/LinkEntry.h"
#include "engine/WorkLists.h"
#include "platform/SecretStore.h"

namespace tramel {

inline constexpr std::string_view kTodoFileName = "todo.lst";

// The address with the password of its login (user ":" password "|" in front of the URL) protected.
std::string ProtectLogin(std::string_view address, SecretStore& secrets);
// The address with a protected password restored; a plain login stays as it is. A password that cannot
// be opened (another user's file, a lost key) is left out with its login, so the site asks again.
std::string RevealLogin(std::string_view address, SecretStore& secrets);

// Why an entry read from a file must not be started: its target is not an absolute path inside
// `downloadDir`. Empty when the entry may go on.
std::string TargetRefusal(const TLinkEntry& entry, const std::string& downloadDir);

// The entries of todo.lst in `todoDir`: its lines without the table lines and the empty ones.
int CountTodoLines(const std::string& todoDir);

// Puts the entries of todo.lst in `todoDir` on `liste` (work-list counter up, todo counter down per
// line), logins restored, clears the pending flag and marks the file loaded; the file stays until closing
// writes it anew. Entries whose target leaves the directory are dropped, and so are entries the permanent
// links of this start queued already; the returned texts say which were refused.
std::vector<std::string> LoadTodoFile(WorkLists& lists, const std::string& todoDir, SecretStore& secrets);

// The "process todo-list" command: when `todolist` is empty, loads todo.lst of `todoDir` (if there is one
// and this run has not loaded it yet); otherwise moves `todolist` to `liste`. Returns the diagnostics of
// refused lines.
std::vector<std::string> ResumeDeferredWork(WorkLists& lists, const std::string& todoDir,
                                            SecretStore& secrets);

// Closing: writes the entries of `todolist`, passwords protected, into a todo.lst that replaces the old
// one only once it is whole. The entries of a todo.lst this run did not load stay in front of them; a
// todo.lst it loaded holds just what is left, and is removed when nothing is. The todo directory is the
// start's (`lists.todoDir`, else `downloadDir`); work begun after the download directory was changed to
// `downloadDir` goes to the todo.lst there, the only one that can load it again. Empties the list; when
// a file cannot be written its entries stay in the list and the result is false.
bool SaveTodoFiles(WorkLists& lists, const std::string& downloadDir, SecretStore& secrets);

// A checkpoint of the running program: `unfinished` (the entries outside the lists), then the work list
// and the deferred list, replace todo.lst of the start's directory once whole (none left, it is removed),
// so that a program killed now is resumed from there. The file then counts as loaded: it holds work of
// this run. Nothing is written while a todo.lst this run has not loaded is there, or after the download
// directory was changed (`downloadDir`): the file is not this run's alone. False when nothing was written.
bool SaveTodoCheckpoint(WorkLists& lists, const std::vector<TLinkEntry>& unfinished,
                        const std::string& downloadDir, SecretStore& secrets);

}  // namespace tramel
