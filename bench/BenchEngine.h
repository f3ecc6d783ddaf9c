#pragma once
// What the whole-engine benchmarks build their DownloadEngine with: a session that saves into one
// directory as fast as it can, and surroundings that never ask anything.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Cache.h"
#include "engine/Logins.h"
#include "engine/Scheduler.h"
#include "pages/import/FrameSelection.h"
#include "startup/Session.h"
#include "ui/Prompter.h"

namespace tramel::bench {

struct NoQuestions : Prompter {
    int MessageDialog(const std::string&, MsgKind, char, int, const DialogOptions&) override { return mrOk; }
    bool AskAgainResult() const override { return false; }
    std::vector<std::string> SelectionDialog(const std::vector<std::string>&, const std::string&,
                                             char) override {
        return {};
    }
    void ShowProgress(const std::string&, int, char, const DialogOptions&) override {}
    void SetProgress(int) override {}
    void CloseProgress() override {}
};

struct NoFrames : FrameChooser {
    std::string ChooseFrame(const FramePanel&, const std::string&) override { return {}; }
};

struct NoLogins : LoginAsker {
    std::optional<Login> AskLogin(const std::string&, const Login&) override { return std::nullopt; }
};

// A session saving into `target` as fast as it can: every connection, no pause, no cache.
inline std::unique_ptr<Session> BenchSession(const std::filesystem::path& target) {
    auto session = std::make_unique<Session>(CommandLine{});
    session->downloadDir = target.string() + "/";
    session->configFileName = (target / "bench.trc").string();
    session->config.Connections = Scheduler::kSlots;
    session->config.TransferPause = 0;
    session->config.Cache = false;
    session->config.ShowDir = false;
    session->cache = std::make_unique<Cache>(target);
    return session;
}

}  // namespace tramel::bench
