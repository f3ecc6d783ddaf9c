// Splitting URLs and taking their parts: scheme and authority, server, directory and file name.
#include <algorithm>
#include <optional>

#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"

namespace tramel {

// Occurrences may overlap: each search starts one character after the previous find.
size_t PosN(std::string_view sub, std::string_view text, int n) {
    // An empty `sub` counts as missing: past the end for n > 0, otherwise 0.
    if (n == 0 || sub.empty()) return n > 0 ? text.size() + 1 : 0;
    size_t at = 0;
    if (n > 0) {
        // "aa" in "aaa" with n = 2 is found at index 0, then from index 1 at index 1, which gives
        // position 2.
        for (size_t from = 0; n > 0; --n, from = at + 1)
            if ((at = text.find(sub, from)) == std::string_view::npos) return text.size() + 1;
        return at + 1;
    }
    // A find at index 0 with more still to count has to stop here: at - 1 would wrap around to
    // npos and start the search again from the right end.
    for (size_t before = std::string_view::npos; n < 0; ++n, before = at - 1)
        if ((at = text.rfind(sub, before)) == std::string_view::npos || (at == 0 && n < -1)) return 0;
    return at + 1;
}

namespace {

// Splits "user:password@host:port" by its last ":" and its last "@".
void SplitAuthority(std::string_view authority, UrlParts& parts) {
    const size_t colon = authority.rfind(':'), at = authority.rfind('@');
    const bool hasColon = colon != std::string_view::npos, hasAt = at != std::string_view::npos;
    std::string_view login;
    if (!hasColon && !hasAt) {
        parts.host = authority;
        return;
    }
    // A last ":" behind the last "@" starts the port: "u:p@h:80" gives port "80", host "h" and
    // login "u:p". In "u:p@h" the last ":" comes before the "@", so it belongs to the login and
    // the port stays empty.
    if (hasColon && (!hasAt || at < colon)) {
        parts.port = authority.substr(colon + 1);
        const size_t hostStart = hasAt ? at + 1 : 0;
        parts.host = authority.substr(hostStart, colon - hostStart);
        if (!hasAt) return;
    } else {
        parts.host = authority.substr(at + 1);
    }
    login = authority.substr(0, at);
    // The login is split at its first ":", so a password may hold further ones. Without a ":" the
    // npos makes all of it the user name.
    const size_t split = login.find(':');
    parts.user = login.substr(0, split);
    if (split != std::string_view::npos) parts.password = login.substr(split + 1);
}

// Clamps the index because substr throws when the start lies past the end; npos therefore gives an
// empty text.
std::string_view From(std::string_view text, size_t index) {
    return text.substr(std::min(index, text.size()));
}

}  // namespace

UrlParts SplitURL(std::string_view url) {
    UrlParts parts;
    if (url.empty()) return parts;
    std::string_view rest = url;
    const size_t schemeEnd = url.find("://");
    const char* httpScheme = StartsWithNoCase(url, "https:")  ? "https"
                             : StartsWithNoCase(url, "http:") ? "http"
                                                              : nullptr;
    if (schemeEnd != std::string_view::npos) {
        parts.protocol = url.substr(0, schemeEnd);
        rest = url.substr(schemeEnd + 3);
    } else if (url.front() == '/') {
        parts.protocol = "http";
        // "/a/b" is a path on the current server: only the protocol and the path are set, and the
        // host stays empty for the caller.
        if (url.size() > 1 && url[1] != '/') {
            parts.path = url;
            return parts;
        }
        rest = url.substr(1);
    } else if (httpScheme) {
        // "http:x" with no "//": what follows the colon is a path on the current server.
        const size_t colon = std::string_view(httpScheme).size();
        parts.protocol = httpScheme;
        if (url.size() > colon + 2 && url[colon + 2] != '/') {
            parts.path = url.substr(colon + 1);
            return parts;
        }
        // For "https:" or "http:" alone this index lies one past the end, which From turns into an
        // empty rest.
        rest = From(url, colon + 2);
    } else if (StartsWithNoCase(url, "mailto:")) {
        parts.protocol = "mailto";
        // The address then goes through SplitAuthority like any login, so "mailto:me@host" gives
        // user "me" and host "host".
        rest = url.substr(url.find(':') + 1);
    }
    // The path keeps its leading "/". Without a "/" the whole rest is taken as authority, so a
    // bare "page.htm" comes out as the host, and FileNameOfURL relies on that.
    const size_t slash = rest.find('/');
    if (slash != std::string_view::npos) parts.path = rest.substr(slash);
    SplitAuthority(rest.substr(0, slash), parts);
    return parts;
}

std::string FileNameOfURL(std::string_view url, std::string_view defaultName) {
    if (defaultName.empty()) defaultName = "document.htm";
    if (url.empty()) return std::string(defaultName);
    const std::string slashed = BackslashToSlash(url);
    const UrlParts parts = SplitURL(slashed);
    // A host equal to the whole text means there was neither scheme nor "/", so the text itself is
    // the file name. `path` and `name` are views into `slashed`, `parts` or the default, which
    // must outlive them until the copy at the end.
    std::string_view path = parts.host == slashed ? std::string_view(slashed) : std::string_view(parts.path);
    if (path.empty()) path = "/";
    std::string_view name = defaultName;
    // A path that ends with "/" names a directory and keeps the default. "/a/b.htm?x=1" gives
    // "b.htm".
    if (!path.ends_with('/')) {
        name = path.substr(path.rfind('/') + 1);
        name = name.substr(0, name.find('?'));
    }
    // These cuts can leave nothing: "/a/#top" first gives "#top", then an empty name, which the
    // test below turns into the default.
    name = name.substr(0, name.find('#'));
    name = name.substr(0, name.find(';'));
    // "." and ".." name directories, never a file to write.
    if (name.empty() || name == "." || name == "..") name = defaultName;
    return std::string(name);
}

namespace {

bool IsHttpsUrl(std::string_view url) {
    return StartsWithNoCase(url, "https://");
}

}  // namespace

std::string DirOfURL(std::string_view url) {
    if (url.empty()) return {};
    const size_t firstAllowed =
        IsHttpsUrl(url) ? 8 : 7;  // 0-based: the slashes after the scheme do not count
    const size_t slash = url.rfind('/');
    if (slash == std::string_view::npos || slash < firstAllowed) return std::string(url) + "/";
    return std::string(url.substr(0, slash + 1));
}

UserInfoSpan UserInfoOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    const size_t host = scheme + 3;
    const size_t authorityEnd = std::min(url.find_first_of("/?#", host), url.size());
    const size_t at = url.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    if (at == std::string_view::npos || at < host || at >= authorityEnd) return {};
    return {host, at + 1 - host};
}

std::string ServerOfURL(std::string_view url) {
    size_t hostStart;
    if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else if (IsHttpsUrl(url))
        hostStart = 8;
    else if (StartsWithNoCase(url, "ftp://"))
        hostStart = 6;
    else
        return std::string(url);
    return std::string(url.substr(0, url.find('/', hostStart)));
}

// Local paths use "/": a file URL keeps exactly one leading "/", and an old Windows-style drive
// ("C|") still gets its colon. A text that is no file address names no file: taken as one, it would
// name the root directory.
std::optional<std::string> FileURLToPath(std::string_view url) {
    if (!StartsWithNoCase(url, "file:") || url.size() == 5) return std::nullopt;
    url.remove_prefix(5);
    url = From(url, url.find_first_not_of("/\\"));
    std::string path(1, '/');
    path.append(url);
    if (path.size() > 2 && path[2] == '|') path[2] = ':';
    return path;
}

std::string SlashToBackslash(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

std::string BackslashToSlash(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string UnescapeURL(std::string_view text) {
    static constexpr std::pair<const char*, const char*> kEscapes[] = {
        {"%20", " "}, {"%21", "!"}, {"%23", "#"}, {"%26", "&"}, {"%27", "'"}, {"%28", "("}, {"%29", ")"},
        {"%2C", ","}, {"%3D", "="}, {"%5B", "("}, {"%5D", ")"}, {"%5F", "_"}, {"%7C", "|"}, {"%7E", "~"},
    };
    // The limit counts bytes before decoding; what lies beyond the first 1000 is dropped.
    std::string result(text.substr(0, 1000));
    // Every address to fetch comes here, and most hold neither an escape nor an "&amp;".
    if (result.find_first_of("%&") == std::string::npos) return result;
    // The escapes match only as spelled in the table, so "%2c" stays. "&amp;" has to come last,
    // because "%26amp;" turns into "&amp;" here and into "&" only afterwards.
    for (const auto& [escape, character] : kEscapes) result = ReplaceAll(result, escape, character);
    return AmpToChar(result);
}

std::string AmpToChar(std::string_view text) {
    // ReplaceAll also catches what a replacement creates, so "&amp;amp;" ends as "&".
    return ReplaceAll(text, "&amp;", "&");
}

std::string LineBreaksToSpaces(std::string_view text) {
    std::string result(text);
    // Works byte for byte, so the length is kept and "\r\n" becomes two blanks.
    for (char& c : result)
        if (c == '\r' || c == '\n') c = ' ';
    return result;
}

std::string StripMark(std::string_view url) {
    // At most one letter goes: "oo" keeps its second "o". A URL passed without a mark must not
    // begin with "o" or "k", or it loses that letter.
    if (!url.empty() && (url.front() == 'o' || url.front() == 'k')) url.remove_prefix(1);
    return std::string(url);
}

}  // namespace tramel
