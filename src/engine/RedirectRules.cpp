/*
 * Works out the next address of a redirect chain, or the reason for not following it.
 * NextRedirectHop resolves the location against the chain's last address, merges the two queries,
 * escapes form marks and only then tests for a loop, so the chain is compared with the address in
 * the form it would be requested. No state is kept here: the caller owns the chain, which must
 * hold at least the current address.
 */
#include "engine/RedirectRules.h"

#include <algorithm>

#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"
#include "platform/net/UrlOrigin.h"

namespace tramel {
namespace {

// The scheme a reference starts with ("http" of "http://h/"), empty when it has none (a relative one).
std::string_view schemeOf(std::string_view reference) {
    size_t colon = reference.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string_view scheme = reference.substr(0, colon);
    auto isSchemeChar = [](char c) {
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
    };
    return IsAsciiLetter(scheme.front()) && std::all_of(scheme.begin(), scheme.end(), isSchemeChar)
               ? scheme
               : std::string_view();
}

bool isFetchedScheme(std::string_view scheme) {
    std::string lower = LowerAscii(scheme);
    return lower == "http" || lower == "https" || lower == "ftp";
}

std::vector<std::string_view> splitParameters(std::string_view query) {
    std::vector<std::string_view> parameters;
    size_t start = 0;
    while (true) {
        size_t amp = query.find('&', start);
        // The last parameter runs to the end of the query; an empty query still gives one empty
        // parameter.
        parameters.push_back(query.substr(start, amp == std::string_view::npos ? amp : amp - start));
        if (amp == std::string_view::npos) return parameters;
        start = amp + 1;
    }
}

std::string_view nameOf(std::string_view parameter) {
    // Without "=" the find gives npos, so the whole parameter is its name.
    return parameter.substr(0, parameter.find('='));
}

}  // namespace

std::string RedirectTarget(std::string_view oldUrl, std::string_view location) {
    std::string_view scheme = schemeOf(location);
    if (!scheme.empty()) return isFetchedScheme(scheme) ? std::string(location) : std::string();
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
    // Only the counts are compared: a new query with as many parameters or more stands as the
    // server sent it.
    if (oldParameters.size() <= newParameters.size()) return result;

    std::string merged;
    for (std::string_view parameter : oldParameters) {
        // The old order is kept: "a=1&b=2&c=3" redirected to "b=9" becomes "a=1&b=9&c=3". If the
        // new query repeats a name, its first value is used.
        auto replacement = std::find_if(newParameters.begin(), newParameters.end(),
                                        [&](std::string_view p) { return nameOf(p) == nameOf(parameter); });
        if (!merged.empty()) merged += '&';
        merged += replacement == newParameters.end() ? parameter : *replacement;
    }
    return {std::string(oldUrl.substr(0, oldMark + 1)) + merged, true};
}

bool IsRedirectLoop(const std::vector<std::string>& chain, std::string_view next) {
    // The chain includes the starting address, so 21 entries mean 20 redirects already followed,
    // and the next is refused.
    return chain.size() > kMaxRedirects || std::find(chain.begin(), chain.end(), next) != chain.end();
}

std::string EscapeFormMark(std::string_view url) {
    std::string escaped;
    for (char c : url) {
        if (c == '?' && !escaped.empty() && escaped.back() == '?')
            escaped += "%3F";
        else
            escaped += c;
    }
    return escaped;
}

bool SameOrigin(std::string_view a, std::string_view b) {
    std::string origin = OriginOfUrl(a);
    // Without the empty test, two addresses that both yield no origin would count as the same one.
    return !origin.empty() && origin == OriginOfUrl(b);
}

RedirectHop NextRedirectHop(const std::vector<std::string>& chain, std::string_view location) {
    const std::string& current = chain.back();
    std::string target = RedirectTarget(current, location);
    if (target.empty())
        return {{}, false, "redirect to a scheme that is not fetched: " + std::string(location)};
    MergedRedirect merge = MergeRedirectQuery(current, target);
    std::string next = EscapeFormMark(merge.url);
    if (IsRedirectLoop(chain, next)) return {{}, false, "redirect loop at " + current};
    return {next, merge.merged, {}};
}

}  // namespace tramel
