#include "engine/UrlNames.h"

#include <algorithm>
#include <array>

#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"

namespace tramel {
namespace {

bool IsAbsoluteWebURL(std::string_view link) {
    return StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://") ||
           StartsWithNoCase(link, "ftp://");
}

// The text after a leading "file:" (in any case) and all leading "/".
std::string_view PathOfFileText(std::string_view text) {
    if (StartsWithNoCase(text, "file:")) text.remove_prefix(5);
    while (!text.empty() && text.front() == '/') text.remove_prefix(1);
    return text;
}

// Windows-style file URLs of old data write the drive colon as "|" or "%7C".
std::string DriveColon(std::string_view path) {
    std::string out(path);
    if (out.size() >= 2 && out[1] == '|')
        out[1] = ':';
    else if (out.size() >= 4 && StartsWithNoCase(out.substr(1), "%7c"))
        out.replace(1, 3, ":");
    return out;
}

bool NeedsEscape(unsigned char c) {
    return c <= ' ' || c >= 0x80 || c == '#' || c == '%' || c == '?';
}

}  // namespace

std::string getFullURL(std::string_view linkText, std::string_view baseText) {
    std::string link = AmpToChar(Trim(linkText));
    std::string base = AmpToChar(Trim(baseText));
    if (base.empty() || IsAbsoluteWebURL(link)) return link;
    // A scheme-relative link ("//host/path") keeps the scheme of its page.
    if (link.starts_with("//")) return base.substr(0, base.find(':') + 1) + link;
    base = !link.empty() && link.front() == '/' ? ServerOfURL(base) : DirOfURL(base);
    size_t climbs = 0;
    while (link.compare(3 * climbs, 3, "../") == 0) ++climbs;
    link.erase(0, 3 * climbs);
    // Each step leaves the last directory of the base; once at the top a step changes nothing more.
    for (; climbs > 0; --climbs) {
        std::string up = DirOfURL(std::string_view(base).substr(0, base.size() - 1));
        if (up == base) break;
        base = std::move(up);
    }
    return base + link;
}

std::string getlocalname(std::string_view text) {
    if (text.empty()) return {};
    return "file:///" + PercentDecode(DriveColon(PathOfFileText(text)));
}

std::string getURLfromFILE(std::string_view text) {
    if (text.empty()) return {};
    if (StartsWithNoCase(text, "file:")) return "file:///" + std::string(PathOfFileText(text));
    return FileUrlOfPath(text);
}

std::string FileUrlOfPath(std::string_view path) {
    if (path.empty()) return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file:///";
    for (unsigned char c : PathOfFileText(path)) {
        if (NeedsEscape(c)) {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        } else {
            url += static_cast<char>(c);
        }
    }
    return url;
}

std::string cgiTOhtml(std::string_view path) {
    if (path.empty()) return {};
    std::string trimmed(Trim(path));
    std::string lower = LowerAscii(trimmed);
    std::string name = FileNameOfURL(lower, "document.htm");
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return std::string(path);
    std::string ext = name.substr(dot);
    static constexpr std::array<std::string_view, 5> kScriptExtensions = {".exe", ".dll", ".cgi", ".pl",
                                                                          ".asp"};
    if (std::find(kScriptExtensions.begin(), kScriptExtensions.end(), ext) == kScriptExtensions.end())
        return std::string(path);
    // Only the file name loses its extension: a directory such as "a.cgi.d" keeps its name.
    std::size_t lastSlash = lower.find_last_of("/\\");
    std::size_t nameStart = lastSlash == std::string::npos ? 0 : lastSlash + 1;
    std::size_t at = lower.find(ext, nameStart);
    if (at == std::string::npos) return std::string(path);
    return trimmed.erase(at, ext.size()) + ".html";
}

}  // namespace tramel
