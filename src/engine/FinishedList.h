#pragma once
// finished.lst: the entries of unfinished work completed so far, kept beside todo.lst until the work of
// that todo.lst is done. One entry line per completed file (its address without the login, its file and
// its levels), appended as the run goes on. A run started after a kill takes each as the first copy of
// its address in its import, so that an import begun again leads to the file instead of fetching it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ImportCopies.h"
#include "engine/LinkEntry.h"

namespace tramel {

inline constexpr std::string_view kFinishedListName = "finished.lst";

// Appends the lines of `entries` to finished.lst in `todoDir`, all or none; false when that failed.
bool AppendFinished(const std::string& todoDir, const std::vector<TLinkEntry>& entries);

// Notes every entry of finished.lst in `todoDir` in `copies`. A last line that a kill cut short is
// passed over and cut off, so that the next line appended stands on a line of its own; so is an entry
// whose file lies outside `todoDir`. Returns the number noted.
int NoteFinished(const std::string& todoDir, ImportCopies& copies);

// The work the list belongs to is done: the list goes.
void RemoveFinishedList(const std::string& todoDir);

}  // namespace tramel
