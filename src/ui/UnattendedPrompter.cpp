/*
 * Answers dialogs without a user: notices go to the stream, preset answers are returned as they
 * are, and other questions reach the stop callback before a refusing answer goes back.
 */
#include "ui/UnattendedPrompter.h"

#include <ostream>

namespace tramel {

namespace {

// The message texts carry the dialog's CR LF line ends; a terminal wants LF.
std::string PlainLines(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != '\r') plain += c;
    return plain;
}

// Tests bits from the strongest refusal down, so mbNo | mbCancel gives mrCancel.
int BackingOut(int buttons) {
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    return mrOk;
}

}  // namespace

UnattendedPrompter::UnattendedPrompter(std::ostream& out, std::function<void(const std::string&)> stop)
    : out_(out), stop_(std::move(stop)) {}

int UnattendedPrompter::MessageDialog(const std::string& text, MsgKind, char, int buttons,
                                      const DialogOptions& options) {
    // A preset answer wins even over a plain OK notice, and its text is then not printed.
    if (options.unattended) return *options.unattended;
    if (buttons == mbOK) {
        Say(text);
        return mrOk;
    }
    // The callback may be empty; the caller still gets its refusal.
    if (stop_) stop_(PlainLines(text));
    return BackingOut(buttons);
}

std::vector<std::string> UnattendedPrompter::SelectionDialog(const std::vector<std::string>&,
                                                             const std::string& text, char) {
    if (stop_) stop_(PlainLines(text));
    return {};
}

void UnattendedPrompter::Say(const std::string& text) {
    out_ << PlainLines(text) << std::endl;
}

}  // namespace tramel
