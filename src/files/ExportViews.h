#pragma once
// What the export window's tree menu hands to outside programs: the page "show (HTML)" opens for an
// import (beside its slideshow when it has one), and the picture and video lists for a viewer.
#include <optional>
#include <string>
#include <vector>

#include "files/ExportTree.h"
#include "pages/links/KeepAlive.h"

namespace tramel {

// The address "show (HTML)" opens for the import `node` (a child of a day): its start page, or, when the
// import has a slideshow, the frameset page written as "tmp.htm" into `tempDir` that shows both (the
// slideshow on the left for `reportFrame` 0, on the right for 1). Nothing when the page cannot be written.
std::optional<std::string> ShowPageAddress(const EntryRef& node, const std::string& downloadDir,
                                           int reportFrame, const std::string& tempDir);

enum class ViewerKind { Pictures, Videos };

// The pictures or videos of the entry `node` (a day: all its imports; an import: its directory), in the
// order of the slideshow scan; pictures only from "-links" directories and never from "-img" ones unless
// `thumbnails`.
std::vector<std::string> ViewerFiles(const EntryTree& tree, const EntryRef& node,
                                     const std::string& downloadDir, ViewerKind kind, bool thumbnails,
                                     const KeepAlive& keepAlive = {});

// Saves the viewer list (pictures quoted, one per line) as "list.ais" or "list.m3u" in `downloadDir`, or
// under the next numbered names when that cannot be written; gives up after a few names. The file
// written, or nothing.
std::optional<std::string> SaveViewerList(const std::vector<std::string>& files, ViewerKind kind,
                                          const std::string& downloadDir);

}  // namespace tramel
