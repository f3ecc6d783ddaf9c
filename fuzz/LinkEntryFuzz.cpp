// Lines of todo.lst: any line reads as an entry; an entry written and read again is the same entry,
// alone (WriteLinkEntry) and as a file of entries with shared tables (LinkEntryFileWriter); and an entry
// the file check lets go (and that has a target) writes only inside the download directory.
#include "FuzzChecks.h"
#include "engine/LinkEntry.h"
#include "engine/TodoFile.h"

using namespace tramel;

namespace {

// The entry as a line can carry it: a range of no bytes is written as none, whatever marks it had.
TLinkEntry AsWritten(TLinkEntry entry) {
    if (entry.range.saved == 0 && entry.range.remaining == 0) entry.range = {};
    return entry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string downloadDir = "/downloads/";
    LinkEntryReader reader;
    LinkEntryFileWriter writer;
    std::vector<TLinkEntry> entries;
    std::string file;
    for (std::string_view line : fuzz::LinesOf(fuzz::Bytes(data, size))) {
        const TLinkEntry alone = AsWritten(ParseLinkEntry(line));
        fuzz::Require(ParseLinkEntry(WriteLinkEntry(alone)) == alone, "an entry line reads back");
        std::optional<TLinkEntry> read = reader.Read(line);
        if (!read) continue;
        if (!read->target.empty() && TargetRefusal(*read, downloadDir).empty())
            fuzz::Require(fuzz::StaysInside(downloadDir, read->target),
                          "an accepted target is in the directory");
        *read = AsWritten(std::move(*read));
        file += writer.Lines(*read);
        entries.push_back(*read);
    }
    LinkEntryReader again;
    std::vector<TLinkEntry> reread;
    for (std::string_view line : fuzz::LinesOf(file)) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (auto entry = again.Read(line)) reread.push_back(std::move(*entry));
    }
    fuzz::Require(reread == entries, "a file of entries reads back");
    return 0;
}
