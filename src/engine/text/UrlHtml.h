#pragma once
// URL and HTML text rules: URL splitting, names and servers of URLs, the tag tokenizer, attribute
// reading, type patterns and content sniffing. Pure functions over byte strings; positions 1-based.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

using HtmlItems = std::vector<std::string>;  // tags ("<" .. ">") and the text runs between them

struct UrlParts {
    std::string protocol, user, password, host, port, path;
    bool operator==(const UrlParts&) const = default;
};

// Position of the n-th occurrence of `sub` (n > 0 from the left: past the end when missing;
// n < 0 from the right: 0 when missing; n == 0: 0).
size_t PosN(std::string_view sub, std::string_view text, int n);
UrlParts SplitURL(std::string_view url);
std::string FileNameOfURL(std::string_view url, std::string_view defaultName = "document.htm");
std::string DirOfURL(std::string_view url);
std::string ServerOfURL(std::string_view url);
// Where the user part of an absolute URL's authority ("user:password@", "@" included) stands: its offset and
// length; length 0 when the URL has none.
struct UserInfoSpan {
    size_t at = 0, length = 0;
};
UserInfoSpan UserInfoOf(std::string_view url);
// The local path of a "file:" URL; nothing when `url` is not one (empty, no "file:", no path).
std::optional<std::string> FileURLToPath(std::string_view url);
std::string SlashToBackslash(std::string_view text);
std::string BackslashToSlash(std::string_view text);
std::string UnescapeURL(std::string_view text);
std::string AmpToChar(std::string_view text);
std::string LineBreaksToSpaces(std::string_view text);

HtmlItems TokenizeHTML(std::string_view bytes);
// Only the items `keep` accepts, held in an array of exactly their number: a page of many small items
// that nobody reads costs no memory for them.
HtmlItems TokenizeHTML(std::string_view bytes, bool (*keep)(std::string_view item));
HtmlItems TextAndTags(std::string_view bytes);
std::string TagName(std::string_view item);
std::string GetAttr(std::string_view item, std::string_view name);
std::string BaseHref(const HtmlItems& items);

std::string StripMark(std::string_view url);
bool IsPageName(std::string_view path);
bool LooksLikeHTML(std::string_view bytes);
bool IsFrameset(std::string_view bytes);

bool WildcardMatch(std::string_view text, std::string_view pattern, bool ignoreCase);
// Whether `name` matches one of the ";"-separated `patterns`, ignoring case; an empty name (a
// directory's) is matched like any other, so "*" accepts it.
bool MatchesAnyPattern(std::string_view name, std::string_view patterns);
bool MatchTypes(std::string_view name, std::string_view patterns, std::string_view exclude);
bool MatchPictureTypes(std::string_view name, std::string_view patterns);
bool StreamsEqual(std::string_view received, std::string_view existing, bool ignoreTags);

}  // namespace tramel
