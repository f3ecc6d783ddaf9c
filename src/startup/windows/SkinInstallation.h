#pragma once
// The skin installation of the configuration window in the window program: the shipped skins written
// into the skins folder, the main window's skin loader, the engine's single-file download for dropped
// addresses and the maker's skin gallery in the browser.
namespace tramel {

class Browser;
class DownloadEngine;
class ProgramWindows;
struct Session;

// The program-wide setting (section "config" of Tramel.ini) naming the skin gallery page; without it the
// maker's web site is opened.
inline constexpr const char* kSkinGallerySetting = "SkinGallery";

// Writes the shipped skins that are missing and hands the configuration window what installing skins
// needs. Everything given must outlive the windows.
void ConnectSkinInstallation(Session& session, ProgramWindows& windows, Browser& browser,
                             DownloadEngine& engine);

}  // namespace tramel
