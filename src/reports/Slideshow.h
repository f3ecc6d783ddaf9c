#pragma once
// The slideshow of an imported page: pages "TramelSL.htm", "TramelSL-1.htm", ... beside the start page
// that list the import's pictures and step through them in the report's content frame.
#include <string>
#include <string_view>
#include <vector>

#include "reports/ReportContext.h"

namespace tramel {

inline constexpr size_t kPicturesPerSlideshowPage = 50;
// The first page of a slideshow; the further ones are "TramelSL-1.htm", "TramelSL-2.htm", ...
inline constexpr const char* kSlideshowPageName = "TramelSL.htm";

// The entries of `list` containing `mustNot` (when given) or not containing `must` (when given) removed.
void getOnlyLinks(std::vector<std::string>& list, std::string_view must, std::string_view mustNot);

// Builds the slideshow of `startPage` (full path): its linked local files, else the pictures of its
// "-links" (and with thumbnails "-img") directories, else of its directory. `splitPages` puts 50
// pictures on a page; `rebuildReport` rewrites the first-level directory's page afterwards.
void createSlideShow(const std::string& startPage, bool rebuildReport, bool splitPages,
                     const ReportContext& ctx);

}  // namespace tramel
