#pragma once
// An InstallerPrompter for tests: every message is recorded and answered by `answer` (OK when unset),
// which may also change the world between two attempts of the installer.
#include <functional>
#include <string>
#include <vector>

#include "ui/InstallerPrompter.h"

namespace tramel::test {

class InstallerPrompterDouble : public InstallerPrompter {
public:
    struct Message {
        std::string text;
        InstallerKind kind;
        char lang;
        int buttons;
        std::string yesCaption;
    };

    std::function<int(const Message&)> answer;
    std::vector<Message> messages;
    std::vector<int> progress;  // every position shown, in order
    bool progressOpen = false;

    int MessageDialog(const std::string& text, InstallerKind kind, char lang, int buttons) override {
        messages.push_back({text, kind, lang, buttons, yesCaption_});
        return answer ? answer(messages.back()) : mrOk;
    }
    void SetYesCaption(const std::string& caption) override { yesCaption_ = caption; }
    void ShowProgress(const std::string&, int position, char) override {
        progressOpen = true;
        progress.push_back(position);
    }
    void SetProgress(int position) override { progress.push_back(position); }
    void CloseProgress() override { progressOpen = false; }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Message& m : messages) texts.push_back(m.text);
        return texts;
    }

private:
    std::string yesCaption_;
};

}  // namespace tramel::test
