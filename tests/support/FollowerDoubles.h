#pragma once
// Doubles for the questions of the link follower: no frame is ever chosen, no login ever given.
#include <optional>
#include <string>

#include "engine/Logins.h"
#include "pages/import/FrameSelection.h"

namespace tramel::test {

struct NoFrames : FrameChooser {
    std::string ChooseFrame(const FramePanel&, const std::string&) override { return {}; }
};

struct NoLogins : LoginAsker {
    std::optional<Login> AskLogin(const std::string&, const Login&) override { return std::nullopt; }
};

}  // namespace tramel::test
