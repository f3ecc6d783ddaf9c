#pragma once
// A link of a saved page whose entry is refused after the page was written (its server's robots.txt
// arrived later than the page): the page already leads to the entry's local file, which no transfer will
// bring. A page link gets the placeholder a link not followed gets, so that the copy still leads
// somewhere; an inline file (a picture, a stylesheet) keeps its missing file, as no placeholder can
// stand in for it and the page is written already.
#include <string>

#include "engine/LinkEntry.h"
#include "platform/FileWriter.h"

namespace tramel {

// Writes the placeholder for `entry` where the page's link leads, in `lang`, through `writer`. Returns
// what became of the link, for the diagnostic log; empty for an entry no saved page links to.
std::string StandInForRefused(const TLinkEntry& entry, char lang, FileWriter& writer);

}  // namespace tramel
