// The host manifests that let the browsers start the extension's helper: where each browser reads them
// and what they say.
#include "platform/BrowserLinkInstall.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

// HOME and XDG_CONFIG_HOME both point into the temporary folder, so the real manifests of whoever
// runs the test stay untouched. They differ on purpose: the two Chromium kinds must follow the
// configuration folder "cfg", while Firefox's manifest goes below HOME.
TEST(BrowserLinkInstall, EachBrowserGetsItsManifestInItsOwnUserFolder) {
    test::TempDir tmp;
    test::ScopedEnv home("HOME", tmp.path().string());
    test::ScopedEnv config("XDG_CONFIG_HOME", (tmp.path() / "cfg").string());
    WriteBrowserHostManifests(BrowserHostManifests("/opt/tramel/tramel-browser-host"));

    struct Case {
        const char* file;
        const char* allowedKey;
        const char* allowed;
    };
    // The browsers name the permitted extension differently: Chromium and Chrome by an origin,
    // Firefox by the extension's id under another key.
    for (const Case& c : {Case{"cfg/chromium/NativeMessagingHosts/marquil.tramel.json", "allowed_origins",
                               kChromiumExtensionOrigin},
                          Case{"cfg/google-chrome/NativeMessagingHosts/marquil.tramel.json",
                               "allowed_origins", kChromiumExtensionOrigin},
                          Case{".mozilla/native-messaging-hosts/marquil.tramel.json", "allowed_extensions",
                               kFirefoxExtensionId}}) {
        const QJsonObject manifest =
            QJsonDocument::fromJson(QByteArray::fromStdString(tmp.Read(c.file))).object();
        EXPECT_EQ(manifest.value("name").toString(), "marquil.tramel") << c.file;
        EXPECT_EQ(manifest.value("path").toString(), "/opt/tramel/tramel-browser-host") << c.file;
        EXPECT_EQ(manifest.value("type").toString(), "stdio") << c.file;
        // Exactly one entry means that no other extension may start the helper. A missing key
        // reads as an empty array and fails here.
        EXPECT_EQ(manifest.value(c.allowedKey).toArray().size(), 1) << c.file;
        EXPECT_EQ(manifest.value(c.allowedKey).toArray().at(0).toString(), c.allowed) << c.file;
    }
}

TEST(BrowserLinkInstall, ManifestsWrittenAgainReplaceTheOldOnes) {
    test::TempDir tmp;
    test::ScopedEnv home("HOME", tmp.path().string());
    test::ScopedEnv config("XDG_CONFIG_HOME", (tmp.path() / "cfg").string());
    WriteBrowserHostManifests(BrowserHostManifests("/old/tramel-browser-host"));
    WriteBrowserHostManifests(BrowserHostManifests("/new/tramel-browser-host"));
    const std::string chromium = tmp.Read("cfg/chromium/NativeMessagingHosts/marquil.tramel.json");
    // Both checks are needed: the first alone would also pass if the new manifest were added
    // behind the old one, leaving a file that is no longer valid JSON.
    EXPECT_NE(chromium.find("/new/tramel-browser-host"), std::string::npos);
    EXPECT_EQ(chromium.find("/old/"), std::string::npos);
}

}  // namespace
}  // namespace tramel
