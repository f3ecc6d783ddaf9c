#pragma once
// Makes the browsers start the helper for the Tramel extension: the native-messaging host manifests in the
// user's folders of Chromium, Google Chrome and Firefox, each naming the helper program and the one
// extension that may talk to it.
#include <filesystem>
#include <string>
#include <vector>

namespace tramel {

// The name of the helper as the extension asks for it.
inline constexpr char kBrowserHostName[] = "marquil.tramel";
// The extension, as Chromium knows it (fixed by the key in its manifest) and as Firefox knows it.
inline constexpr char kChromiumExtensionOrigin[] = "chrome-extension://olmkainogbghkfhcnbjlmicgkpcmpjha/";
inline constexpr char kFirefoxExtensionId[] = "browser-link@tramel.marquil";

struct BrowserHostManifest {
    std::string browser;         // "Chromium", "Google Chrome", "Firefox"
    std::filesystem::path file;  // where the browser reads it
    std::string content;         // the JSON
};

// The manifests for the helper at `hostProgram` (a full path), in the folders of this user.
std::vector<BrowserHostManifest> BrowserHostManifests(const std::filesystem::path& hostProgram);

// Writes every manifest (folders made as needed). Throws std::filesystem::filesystem_error.
void WriteBrowserHostManifests(const std::vector<BrowserHostManifest>& manifests);

}  // namespace tramel
