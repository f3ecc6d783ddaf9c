/*
 * Plays the user in dialog tests: each call first records what it was asked, then takes its result
 * from the front of a queue the test filled beforehand. MessageDialog falls back to defaultAnswer
 * once its queue is empty. An unscripted question is reported as a test failure but still gets a
 * cancelling result, so the code under test can unwind.
 */
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace tramel::test {

int ScriptedPrompter::MessageDialog(const std::string& text, MsgKind kind, char lang, int buttons,
                                    const DialogOptions& options) {
    asked.push_back({text, kind, lang, buttons, options});
    // The queue advances only for questions that show the box; without a queued state, askAgain_
    // keeps the value of the question before.
    if (options.askAgain && !askAgainAnswers.empty()) {
        askAgain_ = askAgainAnswers.front();
        askAgainAnswers.pop_front();
    }
    if (!answers.empty()) {
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Tested only after the queue, so scripted answers win over the default.
    if (defaultAnswer) return *defaultAnswer;
    ADD_FAILURE() << "unexpected question: " << text;
    return mrCancel;
}

std::vector<std::string> ScriptedPrompter::SelectionDialog(const std::vector<std::string>& items,
                                                           const std::string& text, char) {
    selectionTexts.push_back(text);
    if (selections.empty()) {
        ADD_FAILURE() << "unexpected selection: " << text << " (" << items.size() << " items)";
        return {};
    }
    std::vector<std::string> chosen = std::move(selections.front());
    selections.pop_front();
    return chosen;
}

void ScriptedPrompter::ShowProgress(const std::string& text, int position, char, const DialogOptions&) {
    progressTexts.push_back(text);
    progressPosition = position;
    progressOpen = true;
}

std::vector<std::string> ScriptedPrompter::Texts() const {
    std::vector<std::string> texts;
    for (const Question& q : asked) texts.push_back(q.text);
    return texts;
}

}  // namespace tramel::test
