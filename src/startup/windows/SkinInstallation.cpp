/*
 * Makes sure the shipped skins are in the skins folder, then gives the configuration window a set
 * of callbacks for installing skins. Through them it can load a skin, download a file, open an
 * address and log a reason without knowing the engine or the browser. The callbacks hold
 * references and do their work only when called.
 */
#include "startup/windows/SkinInstallation.h"

#include <filesystem>

#include "config/ProgramSettings.h"
#include "engine/Diagnostics.h"
#include "engine/NetLoader.h"
#include "pages/browser/BrowserThreads.h"
#include "reports/ReportContext.h"
#include "startup/DownloadEngine.h"
#include "startup/Session.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/ShippedSkins.h"
#include "ui/SkinInstall.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/ShippedSkinResources.h"
#include "ui/windows/SkinLoading.h"

namespace tramel {

void ConnectSkinInstallation(Session& session, ProgramWindows& windows, Browser& browser,
                             DownloadEngine& engine) {
    const std::filesystem::path skinsFolder = std::filesystem::path(session.programDir) / "skins";
    // A failure is only logged; the callbacks are still connected, so skins can be installed all
    // the same.
    if (!EnsureShippedSkins(skinsFolder, ShippedSkinNames(), ShippedSkinResource))
        engine.DiagnosticLog().errormessage("the shipped skins could not all be written into " +
                                            skinsFolder.string());
    SkinServices services;
    // The loader is fetched through Skins() at each call and its result is passed back to the
    // caller.
    services.loadSkin = [&windows](const std::string& name) {
        return windows.Skins().loadSkin(QString::fromStdString(name));
    };
    services.download = [&engine](const std::string& url, const std::string& caption,
                                  const std::string& path) {
        return engine.SingleFileLoader().loadFileFromNet(url, "", caption, path);
    };
    services.galleryAddress = session.settings.ReadString(kSettingsConfigSection, kSkinGallerySetting);
    // A missing or empty setting falls back to the maker's site, so the gallery address is settled
    // once, here.
    if (services.galleryAddress.empty()) services.galleryAddress = kMakerSite;
    services.openInBrowser = [&browser](const std::string& address) {
        BrowserThread(browser, BrowserThreadMode::NewBrowser, address);
    };
    services.diagnostic = [&engine](const std::string& reason) {
        engine.DiagnosticLog().errormessage(reason);
    };
    windows.Configuration().SetSkinServices(std::move(services));
}

}  // namespace tramel
