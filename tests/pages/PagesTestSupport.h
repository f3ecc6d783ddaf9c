#pragma once
// Small helpers shared by the page tests: a link table as rows, and extraction from page text.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/UrlHtml.h"
#include "pages/links/LinkExtraction.h"

namespace tramel::test {

using Row = std::array<std::string, 3>;  // pagelinks, loadinglinks, savelinks item of one entry

inline std::vector<Row> Rows(const LinkTable& table) {
    std::vector<Row> rows;
    for (size_t i = 0; i < table.pagelinks.size(); ++i)
        rows.push_back({table.pagelinks[i], table.loadinglinks[i], table.savelinks[i]});
    return rows;
}

inline LinkTable TableOf(const std::vector<Row>& rows) {
    LinkTable table;
    for (const Row& row : rows) AddLink(table, row[0], row[1], row[2]);
    return table;
}

inline constexpr std::string_view kPageURL = "http://h/dir/index.html";
inline const Row kOwnEntry = {"Z", std::string(kPageURL), "index.html"};

// The table generateLists builds for `html` saved as index.html of http://h/dir/index.html.
inline LinkTable Extract(std::string_view html, const LinkRules& rules, LinkTable table = {},
                         std::string_view pageURL = kPageURL, std::string_view fileName = "index.html") {
    HtmlItems items = TokenizeHTML(html);
    generateLists(items, pageURL, fileName, rules, table, {}, html);
    return table;
}

}  // namespace tramel::test
