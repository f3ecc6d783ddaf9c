#include "engine/EntryRecord.h"

#include "engine/LocalNames.h"

namespace tramel {

TDownload DownloadOfEntry(const TLinkEntry& entry) {
    TDownload download;
    if (std::optional<AddressLogin> login = SplitLogin(entry.address)) {
        download.URL = login->url;
        download.user = login->user;
        download.password = login->password;
    } else {
        download.URL = entry.address;
    }
    download.referer = entry.referer;
    download.compareFile = entry.compareFile;
    download.target = DateDirTarget(entry.target, entry.dateDir);
    download.overwrite = entry.overwrite;
    // Even an empty text replaces the default "0" of Freshness, so PutBackEntry returns the text
    // unchanged.
    download.freshness = Freshness(entry.freshness);
    download.resume = entry.range.resume;
    download.fromEnd = entry.range.fromEnd;
    download.saved = entry.range.saved;
    download.remaining = entry.range.remaining;
    download.level = entry.level;
    download.levelExtra = entry.levelExtra;
    download.thumbnails = entry.thumbnails;
    download.linkTable = entry.linkTable;
    return download;
}

TLinkEntry PutBackEntry(const TDownload& download) {
    TLinkEntry entry;
    // The login goes back with the address: a transfer retried or put off would otherwise come back
    // without it and be refused by its site.
    const bool hasLogin = !download.user.empty() || !download.password.empty();
    entry.address = hasLogin ? download.user + ":" + download.password + "|" + download.URL : download.URL;
    entry.referer = download.referer;
    entry.target = download.target;
    entry.overwrite = download.overwrite;
    entry.freshness = download.freshness.Text();
    entry.range = {download.resume, download.fromEnd, download.saved, download.remaining};
    entry.level = download.level;
    entry.levelExtra = download.levelExtra;
    entry.thumbnails = download.thumbnails;
    return entry;
}

}  // namespace tramel
