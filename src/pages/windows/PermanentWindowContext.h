#pragma once
// What the two permanent-link windows work on: the list of the open configuration and the settings and
// services around it. Everything referred to outlives the windows.
#include <functional>
#include <string>

#include "config/Configuration.h"
#include "config/PermanentSection.h"
#include "platform/SecretStore.h"
#include "ui/Prompter.h"

namespace tramel {

struct PermanentWindowContext {
    PermanentSection& permanent;  // stored lines: passwords protected
    const TConfiguration& config;
    SecretStore& secrets;
    Prompter& prompter;
    const char& language;  // follows the language switch
    const std::string& configFileName;
    const std::string& downloadDir;
    std::function<void(const std::string& url)> openAddress{};  // in the user's browser; unset: nothing opens
    std::function<void()> showHelp{};                           // the context help; unset: none
};

}  // namespace tramel
