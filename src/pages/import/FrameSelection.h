#pragma once
// Choosing the frame of a frameset to download: the page's layout is shown to the user, who picks one
// frame, everything, or nothing. The frame dialog answers; tests script the answer.
#include <filesystem>
#include <string>
#include <string_view>

#include "pages/import/FrameLayout.h"

namespace tramel {

// The answer that stops the import.
inline constexpr std::string_view kFrameAborted = "TramelAborted";

class FrameChooser {
public:
    virtual ~FrameChooser() = default;
    // Shows `layout` (a frameset panel, maybe without panels) for the page at `base`. Returns the "src"
    // of the chosen frame, empty to load everything, or kFrameAborted.
    virtual std::string ChooseFrame(const FramePanel& layout, const std::string& base) = 0;
};

// Whether the chosen frame `frameURL` of the frameset at `pageURL` is a file beside it: a frameset read from
// the disk without an address on the net names its frames so. Such a frame is copied from the disk, never
// fetched. A page from the net never has a local file copied.
bool IsLocalFrame(std::string_view pageURL, std::string_view frameURL);

// Copies the local frame `frameURL` over `target`. Empty when it was copied, else the message for the user
// (in `lang`); `diagnostic` then holds the reason for the diagnostic log.
std::string CopyLocalFrame(std::string_view frameURL, const std::filesystem::path& target, char lang,
                           std::string& diagnostic);

// The frame of `document` to load: the "src" of the chosen frame exactly as written in the page
// (relative or absolute), empty to load the frameset as an ordinary page, or kFrameAborted to stop.
// `baseAddress` is shown unless the page names its own base.
std::string getFrame(std::string_view document, std::string_view baseAddress, FrameChooser& chooser);

}  // namespace tramel
