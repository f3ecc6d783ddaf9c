#pragma once
// The seam through which the installer asks and informs the user. Its dialog window implements it for
// the desktop; tests script the answers.
#include <string>

#include "ui/InstallerLayout.h"

namespace tramel {

class InstallerPrompter {
public:
    virtual ~InstallerPrompter() = default;
    // `buttons` is a set of InstallerButton bits; returns a MsgResult (Cancel also when the window is
    // closed otherwise). Texts are UTF-8 and break lines with line feed + carriage return.
    virtual int MessageDialog(const std::string& text, InstallerKind kind, char lang, int buttons) = 0;
    // The one replacement for the Yes caption, kept for every later dialog; empty restores "&yes".
    virtual void SetYesCaption(const std::string& caption) = 0;
    virtual void ShowProgress(const std::string& text, int position, char lang) = 0;
    virtual void SetProgress(int position) = 0;
    virtual void CloseProgress() = 0;
};

}  // namespace tramel
