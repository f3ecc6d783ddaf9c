#pragma once
// Starting other programs and finding the desktop's programs. A program is always started from an
// argument vector, never through a shell, so nothing inside an address or a setting is ever run as a
// command of its own.
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// A command as a desktop entry's Exec key writes it: arguments separated by blanks, an argument in
// double quotes may hold blanks, and inside the quotes a backslash keeps the next character ("\"",
// "\\", "\$", "\`"). Field codes are kept; an unclosed quote ends the command.
std::vector<std::string> SplitDesktopCommand(std::string_view command);

// `argument` written so that SplitDesktopCommand reads it back as one argument: in double quotes, with
// its quotes, backslashes, "$" and "`" escaped, when it holds any of them or a blank.
std::string QuotedCommandArgument(std::string_view argument);

// An Exec command without its field codes ("%u", "%U", "%f", "%F" and the others; "%%" becomes "%"),
// without the blanks they leave at the end.
std::string WithoutFieldCodes(std::string_view exec);

// Whether a browser or viewer may be started for `address`: only web, FTP and file addresses, so that
// a text from a page or a server can never reach a program as one of its options.
bool IsViewableAddress(std::string_view address);

// Starts `arguments` (program first) as a process of its own and does not wait for it. False, with
// the reason in `why`, when it could not be started.
bool StartDetached(const std::vector<std::string>& arguments, std::string& why);

// The command of the desktop's default application for files with the extension `ext` (without the
// dot), without its field codes; empty when there is none.
std::string GetAssociatedProgram(const std::string& ext);

// The command of the desktop's default web browser (the one `xdg-settings get default-web-browser`
// names, else the default application for http addresses), without its field codes; empty when the
// desktop has none.
std::string DefaultWebBrowser();

}  // namespace tramel
