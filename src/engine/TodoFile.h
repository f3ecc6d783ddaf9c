#pragma once
// todo.lst: the deferred entries kept in the download directory between runs, one entry line per line
// with CR LF, appended to at closing. Passwords of logins never reach the file in the clear: they are
// stored protected and restored on reading; lines written with a plain login are still read. The file is
// read and written a line at a time: the children of a big page each carry its whole table there.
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

// The lines of todo.lst in `downloadDir` (empty lines passed over).
int CountTodoLines(const std::string& downloadDir);

// Puts the entries of todo.lst on `liste` (work-list counter up, todo counter down per line), logins
// restored, and clears the pending flag; the file stays. Entries whose target leaves the download
// directory are dropped; the returned texts say which.
std::vector<std::string> LoadTodoFile(WorkLists& lists, const std::string& downloadDir, SecretStore& secrets);

// The "process todo-list" command: when `todolist` is empty, loads todo.lst (if there is one) and deletes
// it; otherwise moves `todolist` to `liste`. Returns the diagnostics of refused lines.
std::vector<std::string> ResumeDeferredWork(WorkLists& lists, const std::string& downloadDir,
                                            SecretStore& secrets);

// Closing: appends the entries of `todolist` to todo.lst (created when missing) with their passwords
// protected, emptying the list. When the file cannot be written the entries stay in the list and the
// result is false.
bool AppendTodoFile(WorkLists& lists, const std::string& downloadDir, SecretStore& secrets);

}  // namespace tramel
