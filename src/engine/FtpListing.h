#pragma once
// The page made of an FTP directory listing: one link per listed name, for the user to open in a browser.
#include <filesystem>

namespace tramel {

// Turns the listing in `listing` (one name a line) into an HTML page written to `html`, which may be the
// same file. An unreadable listing gives a page without links; the directory of `html` is created when
// missing. Each link is "./" + the percent-escaped name and its text the HTML-escaped name, so that a
// name from the server shows as it is, can never add markup to the page and never leads anywhere but
// to its file. False when the page cannot be written.
bool ftplistToHTML(const std::filesystem::path& listing, const std::filesystem::path& html);

}  // namespace tramel
