#pragma once
// The names under which the program may know the browser that started the helper: the program asks the
// browser its setting names (BrowserServiceName), and the browser's process may run under another name
// than the command the user set (a launcher such as google-chrome starts chrome).
#include <sys/types.h>
#include <string>
#include <vector>

namespace tramel {

// The service names of the process `pid`: those of its program and of its first argument, each with the
// launcher names known to start it; each name once.
std::vector<std::string> BrowserServiceNamesOf(pid_t pid);

}  // namespace tramel
