#pragma once
// What a report run works with: the open configuration's settings and paths, the language, the seam to
// the user, and the hooks that keep the window alive and record failures.
#include <functional>
#include <string>

#include "config/Configuration.h"
#include "pages/links/KeepAlive.h"
#include "ui/Prompter.h"

namespace tramel {

// The maker's web site that the logo on the report's start page links to, unless the caller sets another.
inline constexpr const char* kMakerSite = "http://www.marquil.com/";

struct ReportContext {
    const TConfiguration& config;
    std::string downloadDir;     // `DownloadDir`, with a trailing separator
    std::string programDir;      // with a trailing separator: the group logs and pages, the logo
    std::string configFileName;  // the open .trc file
    char lang = 'e';
    Prompter& prompter;
    KeepAlive keepAlive = {};                                 // processes pending window messages
    std::function<void(const std::string&)> diagnostic = {};  // the reason of a failure, for the log
    std::string makerSite = kMakerSite;

    // The configuration file's name without its directory.
    std::string ConfigName() const;
    // Whether `root` is the download directory (and not an export target).
    bool IsDownloadDir(const std::string& root) const;
    void KeepAliveNow() const {
        if (keepAlive) keepAlive();
    }
    void Diagnose(const std::string& reason) const {
        if (diagnostic) diagnostic(reason);
    }
};

}  // namespace tramel
