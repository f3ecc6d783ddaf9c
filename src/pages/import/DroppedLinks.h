#pragma once
// What a drop on the main window (or a paste) carries, read into the three texts an import takes: the
// address, its title and the shortcut file it came from. Browsers offer a link with its title, file
// managers offer files: an Internet shortcut (".url"), a desktop link (".desktop") or an import folder,
// which names its address in its "Tramel.url".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

struct DroppedLink {
    std::string url;
    std::string title;  // the address when the drop names none
    std::string file;   // the shortcut file read, else empty
    bool operator==(const DroppedLink&) const = default;
};

// The title of the report dragged out of the main window: such a drop is never imported.
inline constexpr std::string_view kReportDragTitle = "Tramel Report - ";
bool IsReportDrag(const DroppedLink& link);

// A link as browsers drag it: the address, a line break and the title (text/x-moz-url, _NETSCAPE_URL).
std::optional<DroppedLink> LinkOfTitledUrl(std::string_view text);
// The first address of a text/uri-list; a local file's address is read as a dropped file.
std::optional<DroppedLink> LinkOfUriList(std::string_view text);
// Text dropped or pasted: its first line when that is a web, FTP or file address.
std::optional<DroppedLink> LinkOfText(std::string_view text);
// A paste that offers no link: its first line as the address, so that the import says why it is not one.
DroppedLink LinkOfPastedText(std::string_view text);
// A dropped file: a shortcut is read; any other path is taken as a folder and its "Tramel.url" read.
std::optional<DroppedLink> LinkOfDroppedFile(const std::filesystem::path& path);

}  // namespace tramel
