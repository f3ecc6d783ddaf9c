#pragma once
// A link of a saved page whose entry leaves the run unfetched after the page was written: refused by
// its server's robots.txt, which arrived later than the page, or given up for good (missing, gone, a
// dead server). The page already leads to the entry's local file, which no transfer will bring. A page
// link gets the placeholder a link not followed gets, so that the copy still leads somewhere; an inline
// file (a picture, a stylesheet) keeps its missing file, as no placeholder can stand in for it and the
// page is written already.
#include <string>

#include "engine/LinkEntry.h"
#include "platform/FileWriter.h"

namespace tramel {

// Writes the placeholder for `entry` where the page's link leads, in `lang`, through `writer`, and marks
// the entry to overwrite it, so that a later fetch of the entry replaces the placeholder whatever
// "overwrite files" says. A file already there (a part kept under "save broken links", a copy of an
// earlier run) is left alone. Returns what became of the link, for the diagnostic log; empty when
// nothing needs telling or no saved page links to the entry.
std::string StandInForUnfetched(TLinkEntry& entry, char lang, FileWriter& writer);

}  // namespace tramel
