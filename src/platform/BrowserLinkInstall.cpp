#include "platform/BrowserLinkInstall.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>

#include "platform/FileSys.h"
#include "platform/Paths.h"

namespace tramel {

namespace {

namespace fs = std::filesystem;

std::string Manifest(const fs::path& hostProgram, const char* allowedKey, const char* allowed) {
    const QJsonObject manifest{
        {"name", kBrowserHostName},
        {"description", "Tramel's browser link"},
        {"path", QString::fromStdString(hostProgram.string())},
        {"type", "stdio"},
        {allowedKey, QJsonArray{allowed}},
    };
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented).toStdString();
}

fs::path Home() {
    const char* home = getenv("HOME");
    return home ? fs::path(home) : fs::path();
}

}  // namespace

std::vector<BrowserHostManifest> BrowserHostManifests(const fs::path& hostProgram) {
    const std::string file = std::string(kBrowserHostName) + ".json";
    const std::string chromium = Manifest(hostProgram, "allowed_origins", kChromiumExtensionOrigin);
    return {
        {"Chromium", ConfigHome() / "chromium" / "NativeMessagingHosts" / file, chromium},
        {"Google Chrome", ConfigHome() / "google-chrome" / "NativeMessagingHosts" / file, chromium},
        {"Firefox", Home() / ".mozilla" / "native-messaging-hosts" / file,
         Manifest(hostProgram, "allowed_extensions", kFirefoxExtensionId)},
    };
}

void WriteBrowserHostManifests(const std::vector<BrowserHostManifest>& manifests) {
    for (const BrowserHostManifest& manifest : manifests) {
        fs::create_directories(manifest.file.parent_path());
        WriteFileAtomic(manifest.file, manifest.content);
    }
}

}  // namespace tramel
