#pragma once
// The Prompter of a run without windows: messages go to a text stream, a question takes the answer its
// caller marked as harmless (DialogOptions::unattended), and a question without one stops the run.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "ui/Prompter.h"

namespace tramel {

class UnattendedPrompter : public Prompter {
public:
    // `stop` is called with the text of a question nobody can answer; the question itself is answered
    // with Cancel (or No, or OK: the first of these the buttons offer) so the caller backs out.
    UnattendedPrompter(std::ostream& out, std::function<void(const std::string& question)> stop);

    int MessageDialog(const std::string& text, MsgKind kind, char lang, int buttons,
                      const DialogOptions& options = {}) override;
    bool AskAgainResult() const override { return true; }
    // A choice from a list cannot be made for the user: it stops the run and chooses nothing.
    std::vector<std::string> SelectionDialog(const std::vector<std::string>& items, const std::string& text,
                                             char lang) override;
    void ShowProgress(const std::string&, int, char, const DialogOptions& = {}) override {}
    void SetProgress(int) override {}
    void CloseProgress() override {}

private:
    void Say(const std::string& text);

    std::ostream& out_;
    std::function<void(const std::string&)> stop_;
};

}  // namespace tramel
