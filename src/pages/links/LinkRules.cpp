/*
 * Joins the settings of the configuration with the values of one page, so that link decisions need
 * only the resulting rules.
 */
#include "pages/links/LinkRules.h"

namespace tramel {

LinkRules LinkRulesFor(const TConfiguration& config, int level, std::string mustContain, bool loadThumbnails,
                       RobotsRefusal refusedByRobots) {
    // linksOnly is not set below and stays false: these rules never select the slideshow's mode.
    LinkRules rules;
    rules.level = level;
    rules.mustContain = std::move(mustContain);
    rules.loadThumbnails = loadThumbnails;
    rules.loadScripts = config.LoadScripts;
    rules.sameServerOnly = config.SameServer;
    rules.avoidQueries = config.AviodCgiBin;
    rules.selectedPatterns = config.SelectedPatterns;
    rules.placeholders = config.ZeroLevelHTMLs;
    rules.refusedByRobots = std::move(refusedByRobots);
    return rules;
}

}  // namespace tramel
