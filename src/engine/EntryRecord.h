#pragma once
// A link entry and the record of its transfer, mapped into each other here alone: starting an entry, a
// redirect and putting a transfer back are each a copy plus what differs.
#include "engine/LinkEntry.h"
#include "engine/TDownload.h"

namespace tramel {

// The record a transfer of `entry` starts with: the login taken off the address into user and password,
// today's date directory added to a directory target with the date flag, the link table shared.
TDownload DownloadOfEntry(const TLinkEntry& entry);

// The entry of a transfer going back into a list, with its login in front of the address. The file to
// compare with and the link table are not carried over; the target already holds its date directory.
TLinkEntry PutBackEntry(const TDownload& download);

}  // namespace tramel
