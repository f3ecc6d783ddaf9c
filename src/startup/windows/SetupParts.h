#pragma once
// The setup after installation and the removal, as the window program runs them from its command line.
#include "startup/Session.h"
#include "startup/StartupParts.h"
#include "ui/Prompter.h"

namespace tramel {

void ConnectSetupParts(StartupParts& parts, Session& session, Prompter& prompter);

}  // namespace tramel
