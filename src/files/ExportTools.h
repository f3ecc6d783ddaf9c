#pragma once
// Tools of the export window: the search that moves every entry whose name holds a text into or out of
// the selection, and the entry a link dragged out of the report's index frame stands for.
#include <functional>
#include <optional>
#include <string>

#include "files/ExportSelection.h"
#include "pages/import/DroppedLinks.h"

namespace tramel {

enum class SearchSide { Available, Selected };

struct SearchRequest {
    SearchSide side = SearchSide::Available;
    std::string text;
    std::string onlyRoot;  // "only selected": the children of this root alone; empty for all entries
    ExportAction action = ExportAction::Copy;
    bool internal = false;
};

// Moves every import or date whose text holds the search text (without regard to case) by ">>" (from the
// available tree) or "<<" (from the selection). `goOn` is asked every tenth entry (it keeps the window
// alive) and stops the search when it says no. False when the tree searched is empty.
bool SearchAndMove(ExportSelection& selection, const SearchRequest& request,
                   const std::function<bool()>& goOn = {});

// The available entry a dropped index-frame link stands for: its first-level directory when the link is
// that directory's page, else the import whose directory the link lies in and whose name the link's
// title holds. Nothing for a link outside `downloadDir` or without a matching entry.
std::optional<EntryRef> DroppedEntry(const DroppedLink& link, const std::string& downloadDir,
                                     const EntryTree& available);

}  // namespace tramel
