#include "pages/links/LocalName.h"

#include <array>

#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"

namespace tramel {
namespace {

constexpr std::array<std::string_view, 5> kProgramExtensions = {".exe", ".dll", ".cgi", ".pl", ".asp"};

std::string_view ExtensionOf(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

// A page made by a program keeps the program's name without its extension, so the saved copy
// never looks like a program of its own.
std::string WithoutProgramExtension(std::string_view url) {
    const std::string ext = LowerAscii(ExtensionOf(FileNameOfURL(url, "document.htm")));
    bool isProgram = false;
    for (std::string_view known : kProgramExtensions) isProgram = isProgram || ext == known;
    std::string trimmed(Trim(url));
    if (!isProgram) return std::string(url);
    const size_t at = FindTextNoCase(trimmed, ext);
    if (at != std::string::npos) trimmed.erase(at, ext.size());
    return trimmed;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string LocalNameOf(std::string_view absolute, std::string_view fileName, LinkDir dir, bool placeholder) {
    std::string url(absolute);
    if (dir == LinkDir::Links) {
        url = CutAt(WithoutProgramExtension(CutAt(url, '?')), '#');
        if (placeholder) {
            const std::string path = SlashToBackslash(url);
            const std::string_view name = std::string_view(path).substr(path.rfind('\\') + 1);
            // A directory link ("sub/") takes the default name below, never the hidden file ".html".
            if (!name.empty() && !EndsWith(name, ".html") && !EndsWith(name, ".htm")) url += ".html";
        }
    }
    const std::string_view fallback = dir == LinkDir::Links ? "document.htm" : "image";
    std::string name = ValidDirName(UnescapeURL(FileNameOfURL(Trim(PercentDecode(url)), fallback)));
    // "." and ".." would name the directory itself or its parent.
    if (name == "." || name == "..") name = fallback;
    return std::string(fileName) + (dir == LinkDir::Links ? "-links/" : "-img/") + name;
}

}  // namespace tramel
