#include "engine/FinishedList.h"

#include <filesystem>
#include <system_error>

#include "engine/TodoFile.h"
#include "engine/text/StrDiv.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// A record of one run: far more files than any run completes.
constexpr std::size_t kMaxFinishedListBytes = 512u * 1024 * 1024;

fs::path FinishedPath(const std::string& todoDir) {
    return fs::path(WithSeparator(todoDir) + std::string(kFinishedListName));
}

}  // namespace

bool AppendFinished(const std::string& todoDir, const std::vector<TLinkEntry>& entries) {
    std::string text;
    for (const TLinkEntry& entry : entries) {
        TLinkEntry line = entry;
        line.address = eintragsplit(entry);
        line.linkTable = nullptr;
        text += WriteLinkEntry(line) + "\r\n";
    }
    return text.empty() || AppendWhole(FinishedPath(todoDir), text);
}

int NoteFinished(const std::string& todoDir, ImportCopies& copies) {
    const fs::path path = FinishedPath(todoDir);
    const std::optional<std::string> text = ReadFileUpTo(path, kMaxFinishedListBytes);
    if (!text) return 0;
    const std::size_t whole = text->rfind('\n') == std::string::npos ? 0 : text->rfind('\n') + 1;
    if (whole < text->size()) {
        std::error_code error;
        fs::resize_file(path, whole, error);
    }
    int noted = 0;
    ForEachLine(std::string_view(*text).substr(0, whole), [&](std::string_view line) {
        if (line.empty()) return;
        const TLinkEntry entry = ParseLinkEntry(line);
        if (entry.target.empty() || !TargetRefusal(entry, WithSeparator(todoDir)).empty()) return;
        // Read already: its levels are those it was queued with, which a later link can no longer raise.
        copies.Note(entry.address, {entry.target, entry.level, false, true});
        ++noted;
    });
    return noted;
}

void RemoveFinishedList(const std::string& todoDir) {
    std::error_code error;
    fs::remove(FinishedPath(todoDir), error);
}

}  // namespace tramel
