#pragma once
// The page made of an FTP directory listing: one link per listed name, for the user to open in a browser.
#include <filesystem>

namespace tramel {

// Turns the listing in `listing` (one name a line) into an HTML page written to `html`, which may be the
// same file. An unreadable listing gives a page without links; the directory of `html` is created when
// missing. Names are HTML-escaped, so that a name from the server shows as it is and can never add
// markup to the page. False when the page cannot be written.
bool ftplistToHTML(const std::filesystem::path& listing, const std::filesystem::path& html);

}  // namespace tramel
