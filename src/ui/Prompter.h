#pragma once
// The one seam through which the logic asks the user anything. The message dialog implements it for
// the desktop, the headless mode answers on its own, and tests script the answers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tramel {

enum class MsgKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Message = 4 };

// Button set bits and the results a dialog returns.
enum MsgButton : int { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
enum MsgResult : int { mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// The one-shot settings of a single question: they apply to this call only.
struct DialogOptions {
    std::string yesCaption, noCaption, okCaption, cancelCaption;
    std::string extraCaption;
    std::function<void()> extraAction;  // pressing the extra button runs it and keeps the dialog open
    std::string title;                  // window caption instead of the kind's caption
    std::string link;                   // an address kept for the extra action
    bool programPicture = false;
    bool askAgain = false;  // show the "ask next time again" box; read the answer with AskAgainResult()
    std::string askAgainCaption;
    int defaultButton = -1;  // result value whose button gets the focus
    // The answer given when nobody is there to ask (a run from a script): the one that lets the work
    // go on without harm. Unset for a question without such an answer: the unattended run then ends.
    std::optional<int> unattended;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Texts are UTF-8. `lang` is the language character: 'g' German, anything else English.
    virtual int MessageDialog(const std::string& text, MsgKind kind, char lang, int buttons,
                              const DialogOptions& options = {}) = 0;
    // State of the ask-again box after the last MessageDialog that showed it.
    virtual bool AskAgainResult() const = 0;
    // Entry lines shown as a check list; returns the checked ones, or nothing on cancel.
    virtual std::vector<std::string> SelectionDialog(const std::vector<std::string>& items,
                                                     const std::string& text, char lang) = 0;
    virtual void ShowProgress(const std::string& text, int position, char lang,
                              const DialogOptions& options = {}) = 0;
    virtual void SetProgress(int position) = 0;
    virtual void CloseProgress() = 0;
};

}  // namespace tramel
