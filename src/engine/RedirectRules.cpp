#include "engine/RedirectRules.h"

#include <algorithm>

#include "engine/text/UrlHtml.h"
#include "platform/NoCase.h"

namespace tramel {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameTextNoCase(text.substr(0, prefix.size()), prefix);
}

std::vector<std::string_view> splitParameters(std::string_view query) {
    std::vector<std::string_view> parameters;
    size_t start = 0;
    while (true) {
        size_t amp = query.find('&', start);
        parameters.push_back(query.substr(start, amp == std::string_view::npos ? amp : amp - start));
        if (amp == std::string_view::npos) return parameters;
        start = amp + 1;
    }
}

std::string_view nameOf(std::string_view parameter) {
    return parameter.substr(0, parameter.find('='));
}

}  // namespace

std::string RedirectTarget(std::string_view oldUrl, std::string_view location) {
    if (startsWithNoCase(location, "http://") || startsWithNoCase(location, "https://"))
        return std::string(location);
    if (!location.empty() && location.front() == '/') return ServerOfURL(oldUrl) + std::string(location);
    return DirOfURL(oldUrl) + std::string(location);
}

MergedRedirect MergeRedirectQuery(std::string_view oldUrl, std::string_view newUrl) {
    size_t oldMark = oldUrl.find('?'), newMark = newUrl.find('?');
    MergedRedirect result{std::string(newUrl), false};
    if (oldMark == std::string_view::npos || newMark == std::string_view::npos) return result;
    if (ServerOfURL(oldUrl) != ServerOfURL(newUrl)) return result;
    std::string_view oldQuery = oldUrl.substr(oldMark + 1), newQuery = newUrl.substr(newMark + 1);
    if (oldQuery == newQuery) return result;
    std::vector<std::string_view> oldParameters = splitParameters(oldQuery);
    std::vector<std::string_view> newParameters = splitParameters(newQuery);
    if (oldParameters.size() <= newParameters.size()) return result;

    std::string merged;
    for (std::string_view parameter : oldParameters) {
        auto replacement = std::find_if(newParameters.begin(), newParameters.end(),
                                        [&](std::string_view p) { return nameOf(p) == nameOf(parameter); });
        if (!merged.empty()) merged += '&';
        merged += replacement == newParameters.end() ? parameter : *replacement;
    }
    return {std::string(oldUrl.substr(0, oldMark + 1)) + merged, true};
}

bool IsRedirectLoop(const std::vector<std::string>& chain, std::string_view next) {
    return chain.size() > kMaxRedirects || std::find(chain.begin(), chain.end(), next) != chain.end();
}

}  // namespace tramel
