#include "pages/import/DroppedLinks.h"

#include "engine/UrlNames.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/import/ImportAddress.h"
#include "pages/import/ShortcutFiles.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

std::string_view FirstLine(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    return Trim(end == std::string_view::npos ? text : text.substr(0, end));
}

bool IsAddress(std::string_view text) {
    if (text.empty() || text.size() > kMaxAddressBytes) return false;
    for (std::string_view scheme : {"http://", "https://", "ftp://", "file:"})
        if (StartsWithNoCase(text, scheme)) return true;
    return false;
}

std::optional<DroppedLink> Titled(std::string url, std::string title, std::string file = {}) {
    if (url.empty()) return std::nullopt;
    if (title.empty()) title = url;
    return DroppedLink{std::move(url), std::move(title), std::move(file)};
}

std::string WithoutExtension(const fs::path& file) {
    return file.stem().string();
}

std::optional<DroppedLink> LinkOfShortcut(const fs::path& file) {
    // The marker of an import folder names the folder: its file name says nothing.
    const bool marker = LowerAscii(file.filename().string()) == LowerAscii(kShortcutFileName);
    const std::string title = marker ? file.parent_path().filename().string() : WithoutExtension(file);
    return Titled(ShortcutURL(file), title, file.string());
}

}  // namespace

bool IsReportDrag(const DroppedLink& link) {
    return StartsWithNoCase(link.url, "file:") && link.title.find(kReportDragTitle) != std::string::npos;
}

std::optional<DroppedLink> LinkOfTitledUrl(std::string_view text) {
    const std::size_t end = text.find('\n');
    const std::string_view url = FirstLine(text);
    if (!IsAddress(url)) return std::nullopt;
    const std::string_view title = end == std::string_view::npos ? "" : FirstLine(text.substr(end + 1));
    return Titled(std::string(url), std::string(title));
}

std::optional<DroppedLink> LinkOfUriList(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? "" : text.substr(end + 1);
        if (line.empty() || line.starts_with('#')) continue;
        if (StartsWithNoCase(line, "file:")) {
            const std::optional<std::string> path = FileURLToPath(getlocalname(line));
            return path ? LinkOfDroppedFile(*path) : std::nullopt;
        }
        return LinkOfText(line);
    }
    return std::nullopt;
}

std::optional<DroppedLink> LinkOfText(std::string_view text) {
    const std::string_view url = FirstLine(text);
    if (!IsAddress(url)) return std::nullopt;
    return Titled(std::string(url), {});
}

DroppedLink LinkOfPastedText(std::string_view text) {
    // Cut just past the longest address, so that the import still refuses it as too long.
    const std::string url(FirstLine(text).substr(0, kMaxAddressBytes + 1));
    return {url, url, {}};
}

std::optional<DroppedLink> LinkOfDroppedFile(const fs::path& path) {
    const std::string extension = LowerAscii(path.extension().string());
    if (extension == ".url") return LinkOfShortcut(path);
    if (extension == ".desktop") return Titled(DesktopLinkURL(path), WithoutExtension(path), path.string());
    const std::optional<fs::path> marker = FindNoCase(path, kShortcutFileName);
    if (!marker) return std::nullopt;
    std::optional<DroppedLink> link = LinkOfShortcut(*marker);
    if (link && link->title.empty()) link->title = link->url;
    return link;
}

}  // namespace tramel
