#pragma once
// The files an export action works on: every file of the selected imports and permanent versions, each
// with its place below the destination, and what is cleared away once the files are gone.
#include <string>
#include <vector>

#include "files/ExportTree.h"
#include "pages/links/KeepAlive.h"
#include "ui/Prompter.h"

namespace tramel {

struct TreeFiles {
    std::vector<std::string> files;    // source files
    std::vector<std::string> dest;     // dest[i] is where files[i] goes (empty for "delete")
    std::vector<std::string> dirs;     // the permanent versions' "-links" and "-img" directories
    std::vector<std::string> cleanup;  // import directories, first-level pages and directories to clear
};

struct TreeListRequest {
    const EntryTree& selection;
    const std::vector<std::string>& permanentLines;
    std::string downloadDir;  // with a trailing separator
    std::string destination;  // a trailing separator is added when missing
    bool withDestinations = true;
    bool internal = false;  // the destination is a first-level directory of the download directory
};

// Collects the files of the selection. An import keeps its first-level directory below the destination
// (not for an internal destination); an import whose place there is taken by another import (another
// address in its "Tramel.url", or an import of the same names placed before) gets the next numbered name.
// Entries that would lead outside the download directory are left out.
TreeFiles GetTreeList(const TreeListRequest& request, Prompter& prompter, char lang,
                      const KeepAlive& keepAlive = {});

}  // namespace tramel
