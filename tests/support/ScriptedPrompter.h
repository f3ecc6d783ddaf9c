#pragma once
// A Prompter for tests: answers come from queues filled by the test, and every question is recorded.
// A question with no queued answer fails the test (an unexpected dialog) unless a default answer is set.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/Prompter.h"

namespace tramel::test {

class ScriptedPrompter : public Prompter {
public:
    struct Question {
        std::string text;
        MsgKind kind;
        char lang;
        int buttons;
        DialogOptions options;
    };

    std::deque<int> answers;                          // results of MessageDialog, in order
    std::deque<bool> askAgainAnswers;                 // state of the ask-again box per question showing it
    std::deque<std::vector<std::string>> selections;  // results of SelectionDialog (empty: cancelled)
    std::optional<int> defaultAnswer;                 // used when `answers` is empty

    std::vector<Question> asked;              // every MessageDialog call
    std::vector<std::string> selectionTexts;  // the texts of every SelectionDialog call
    std::vector<std::string> progressTexts;   // the texts of every ShowProgress call
    int progressPosition = -1;
    bool progressOpen = false;

    int MessageDialog(const std::string& text, MsgKind kind, char lang, int buttons,
                      const DialogOptions& options = {}) override;
    bool AskAgainResult() const override { return askAgain_; }
    std::vector<std::string> SelectionDialog(const std::vector<std::string>& items, const std::string& text,
                                             char lang) override;
    void ShowProgress(const std::string& text, int position, char lang,
                      const DialogOptions& options = {}) override;
    void SetProgress(int position) override { progressPosition = position; }
    void CloseProgress() override { progressOpen = false; }

    // The texts of all questions asked so far, in order.
    std::vector<std::string> Texts() const;

private:
    bool askAgain_ = false;
};

}  // namespace tramel::test
