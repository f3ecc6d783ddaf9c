#pragma once
// The settings record of the open configuration (.trc file, section "config"). Every part of the
// program reads its settings here; the configuration window edits these fields one to one.
#include <string>
#include <vector>

#include "config/ProgramSettings.h"
#include "platform/IniFile.h"

namespace tramel {

inline constexpr const char* kConfigSection = "config";
// The key of the download directory, which the first start also writes on its own.
inline constexpr const char* kDirKey = "Dir";

struct TConfiguration {
    bool SaveDateDir = true;
    bool AdressAsReferer = true;
    bool AutoClose = false;
    bool CgiToHTML = true;
    bool SameServer = false;
    bool LoadThumbs = true;
    bool LoadScripts = true;  // the files script tags name are saved with the page (never run)
    bool LoadOnce = true;     // within an import, a link to an address saved or queued before leads there
    int Level = 0;
    bool ZeroLevelHTMLs = true;
    bool SaveAborteds = false;
    bool CheckModified = false;
    bool LittleGIFs = true;  // true loads small GIFs; the "avoid gifs < 5kB" box shows the opposite
    bool ShowReport = true;
    bool ShowDir = true;
    bool Overwrite = true;
    bool SaveBroken = true;
    bool UsePassword = false;
    int TryAgain = 1;
    int Connections = 5;
    int FTPTryAgain = 1;
    int FTPRestTime = 5;
    std::string Dir;
    int LoadFromNet = 1;
    bool BrowserImport = true;
    bool FinishedBeep = true;
    int ReportFrame = 0;
    // Report colours, "#" and six hex digits, held to at most 10 characters.
    std::string ColBack = "#001099";
    std::string ColText = "#FFFFFF";
    std::string ColLink = "#99FF99";
    std::string ColALink = "#FFCC33";
    std::string ColVLink = "#CCCCCC";  // stored under the key "ColVlink"
    std::string Group;
    int SlideShowInterval = 5;
    bool SlideShow = false;
    bool SlideShowThumbs = false;
    bool SlideShowNewWindow =
        false;  // true opens a new window; "use existing Browser window" shows the opposite
    int ReportFontSize = -2;
    bool Cache = true;
    bool RemoveScript = false;
    bool SavePos = false;
    std::string Skin;
    bool ListStandardColor = false;
    bool StayOnTop = false;
    // Main window position and the size remembered by the skin code; stored only while SavePos is on.
    // The window puts its current values here before a save.
    int top = 0;
    int left = 0;
    int height = -1;
    int width = -1;
    bool AviodCgiBin = true;  // links containing "?" are not followed
    bool Proxies = false;
    std::string HTTPProxy, HTTPProxyPort, FTPProxy, FTPProxyPort;
    // A Netscape cookies.txt whose cookies every import starts with (only read); none when empty.
    std::string CookieFile;
    int TransferPause = 500;  // milliseconds between a finished transfer and the next start; 0: none
    // Politeness towards the servers of a crawl.
    int PerServer = 8;    // connections at most to one server at once
    int RandomPause = 0;  // milliseconds at most a server's connection rests, at random, after a transfer
    bool Robots = false;  // each server's robots.txt is fetched and obeyed
    int MaxKBps = 0;      // kB a second all transfers together receive at most; 0: no limit
    // How long a request may wait and how much it may bring: a server that stalls, drips or sends without
    // end costs one transfer, never the run.
    int ConnectTimeout = 30;      // seconds until a connection is made
    int LowSpeedLimit = 1;        // bytes a second; a transfer slower than this ...
    int LowSpeedTime = 60;        // ... for this many seconds is given up
    int FTPResponseTimeout = 60;  // seconds an FTP server may take to reply to a command
    int MaxDocumentKB = 2 << 20;  // the most one document may take, decoded (2 GB)
    int MaxPageKB = 64 << 10;     // larger pages (and FTP listings) are saved but not followed (64 MB)
    int RetryAfterMax = 300;      // seconds of a server's Retry-After still waited for; longer: given up

    // The file-type table (built-in rows first), the rows checked by the key "types" and their patterns.
    std::vector<std::string> FileTypes;
    std::vector<bool> CheckedTypes;
    std::string SelectedPatterns;

    // Whether this configuration owns its proxies ("save only in this configuration"); when not, the
    // proxy fields hold the program-wide values and a save writes them back program-wide.
    bool SaveSpecialProxy = false;
    // State of the main window's stay-on-top command, which is what a save stores as "StayOnTop".
    bool StayOnTopMenu = false;

    bool operator==(const TConfiguration&) const = default;
};

// Reads the record from the "config" section, keys in their fixed order; a missing or bad value gives
// the default. Report mode leaves out the look of the main window (skin, stay-on-top, list colour,
// position). `currentTop` is the main window's top, the default of "top". The file types are the
// built-in rows in the program's language and the user's rows of `program`, whose proxies stand in
// when the configuration has none of its own.
TConfiguration LoadConfiguration(const IniFile& trc, const TProgramSettings& program, bool reportMode,
                                 int currentTop = 0);

// Writes every key of the record into the "config" section in the fixed order. The proxy keys are
// written when the configuration owns its proxies and removed otherwise.
void WriteConfiguration(const TConfiguration& config, IniFile& trc);

// Whether a skin name means "no skin".
bool IsNoSkin(std::string_view skin);

}  // namespace tramel
