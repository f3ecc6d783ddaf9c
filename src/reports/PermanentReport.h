#pragma once
// The permanent list of the report: the stored versions of every permanent link, found on disk by the
// link's save pattern, kept in p-report.log and shown newest day first.
#include <string>
#include <string_view>
#include <vector>

#include "reports/ReportContext.h"

namespace tramel {

// The date of a day number as the user writes it; the text itself when it is not a day number.
std::string DayText(const std::string& day);

// Gives repeated titles within one day " (1)", " (2)", ... (the first keeps its title). `lines` must be
// sorted, so that the lines of one day stand together.
void NumberDoubleTitles(std::vector<std::string>& lines);

// The p-report.log lines of the versions of the permanent link `line` found below `root`: every file
// matching its save pattern and the numbered versions following each, sorted by day.
std::vector<std::string> ListOfPermanents(std::string_view line, const std::string& root,
                                          const ReportContext& ctx);

// Writes the permanent list page from root's p-report.log: "p-report.htm" beside an import list, else the
// root's "report.htm" itself. False when there is no p-report.log or the page could not be written.
bool createPermanentReportHTML(bool haveImportList, const std::string& root, const ReportContext& ctx);

}  // namespace tramel
