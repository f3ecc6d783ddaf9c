#pragma once
// The report's HTML pages below a report root: the page of one first-level directory, the root's import
// list, the frameset with its start page, and the pieces every page shares. Pages are written whole;
// the program's own words in them are Latin-1 bytes.
#include <string>
#include <string_view>
#include <vector>

#include "reports/ReportContext.h"

namespace tramel {

using PageLines = std::vector<std::string>;

// The export's marker file in a first-level directory it made (written "TramelED", read in any case).
inline constexpr const char* kExportMarker = "TramelEd";

// An address as it may stand inside a page's attribute or script string: "#" and the characters that
// could end the attribute or the string or start markup (' " < >) percent-escaped.
std::string PageAddress(std::string_view address);

// The head lines H, the body line B (the configuration's colours) and the font lines F.
PageLines HeadLines();
std::string BodyLine(const TConfiguration& config);
// Whether `file` begins with the head lines H, as every page this program writes does: a download that
// happens to bear the name of a report or slideshow page is not one of them.
bool WrittenByTramel(const std::string& file);
void AddFontLines(PageLines& lines, int fontSize);
// The configurations link C: `opening` with [[u]] replaced, the word, `closing`.
void AddConfigurationsLink(PageLines& lines, const ReportContext& ctx, std::string_view opening,
                           std::string_view closing);
// The group page of the open configuration's group in the program directory ("configs.htm", or the
// group's name + ".htm").
std::string GroupPagePath(const ReportContext& ctx);

// Moves the first-level directories holding the export marker next to the five newest of `dirs` (below
// `root`), keeping their order; returns how many were moved.
size_t MoveExportedDirectories(std::vector<std::string>& dirs, const std::string& root);

// Writes the page of the first-level directory of `log` ("report.htm" beside it) from its lines; returns
// the page's path, or empty when the log is missing or empty or the page could not be written.
std::string generateHTMLreport(const std::string& log, const std::string& root, const ReportContext& ctx);

// Writes the root's "report.htm" listing the first-level directories that have a page, newest first;
// true when written.
bool createImportListHTML(bool havePermanent, const std::string& root, const ReportContext& ctx);

// Writes the frameset ("all.htm" for the download directory, else "index.htm"), the "No entries" page
// when the root has no "report.htm", and the start page "empty.htm"; false when one of them could not be
// written (the user has been told).
bool createFrameIndex(const std::string& root, const ReportContext& ctx);

// The page that opens the report of `root`: "all.htm" for the download directory, else "index.htm".
std::string FrameIndexPath(const std::string& root, const ReportContext& ctx);

// Tells the user that `path` could not be created.
void erstellungsfehler(const std::string& path, const ReportContext& ctx);

}  // namespace tramel
