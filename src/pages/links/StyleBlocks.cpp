#include "pages/links/StyleBlocks.h"

#include "platform/Ascii.h"

namespace tramel {
namespace {

// Whether the tag at `at` (a "<") is called `name`.
bool TagCalled(std::string_view page, size_t at, std::string_view name) {
    if (!StartsWithNoCase(page.substr(at + 1), name)) return false;
    const size_t after = at + 1 + name.size();
    if (after >= page.size()) return false;
    const char c = page[after];
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Where the closing tag "</name" stands at `from` or later, or the end of the page.
size_t CloseOf(std::string_view page, size_t from, std::string_view closing) {
    const size_t found = FindTextNoCase(page.substr(from), closing);
    return found == std::string_view::npos ? page.size() : from + found;
}

}  // namespace

std::vector<std::pair<size_t, size_t>> StyleBlocks(std::string_view page) {
    std::vector<std::pair<size_t, size_t>> blocks;
    for (size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at + 1)) {
        const bool script = TagCalled(page, at, "script");
        if (!script && !TagCalled(page, at, "style")) continue;
        const size_t tagEnd = page.find('>', at);
        if (tagEnd == std::string_view::npos) break;
        const size_t close = CloseOf(page, tagEnd + 1, script ? "</script" : "</style");
        if (!script && close > tagEnd + 1) blocks.emplace_back(tagEnd + 1, close);
        if (close == page.size()) break;
        at = close;
    }
    return blocks;
}

}  // namespace tramel
