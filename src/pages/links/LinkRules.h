#pragma once
// The settings that decide which links of a page are followed.
#include <functional>
#include <string>
#include <string_view>

#include "config/Configuration.h"

namespace tramel {

using RobotsRefusal = std::function<bool(std::string_view address)>;

// What the caller knows about the page and the settings that apply to its links.
struct LinkRules {
    int level = 0;                   // link levels still to follow below this page; below 0: none
    std::string mustContain{};       // text a followed a/area link must contain; empty: no such rule
    bool loadThumbnails = false;     // "LoadThumbs": pictures and other inline files are loaded too
    bool loadScripts = false;        // "LoadScripts": the files named by script tags are loaded too
    bool sameServerOnly = false;     // "SameServer"
    bool avoidQueries = false;       // "AviodCgiBin": links with a query are dropped
    bool linksOnly = false;          // the slideshow's mode: a tags at any level, no frames, no placeholders
    std::string selectedPatterns{};  // "SelectedPatterns": ";"-joined file-type patterns
    bool placeholders = false;       // "ZeroLevelHTMLs": a placeholder page for each link not followed
    // Whether the robots.txt of its server keeps the crawler from an absolute address; unset: never.
    RobotsRefusal refusedByRobots{};
};

// The rules for a page with `level` link levels below it under the open configuration; the work-list
// entry brings the must-contain text and the thumbnail flag.
LinkRules LinkRulesFor(const TConfiguration& config, int level, std::string mustContain, bool loadThumbnails,
                       RobotsRefusal refusedByRobots = {});

}  // namespace tramel
