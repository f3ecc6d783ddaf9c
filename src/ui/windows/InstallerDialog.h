#pragma once
// The installer's own dialog window: messages with a picture and buttons, and the non-modal "copy"
// progress window. A smaller sibling of the program's dialog, without selection list, ask-again box,
// extra button, title or default button; Escape answers nothing here.
#include <QDialog>
#include <string>

#include "ui/InstallerPrompter.h"
#include "ui/windows/DialogFrame.h"

namespace tramel {

class InstallerDialog : public QDialog, public InstallerPrompter {
    Q_OBJECT
public:
    explicit InstallerDialog(QWidget* parent = nullptr);

    int MessageDialog(const std::string& text, InstallerKind kind, char lang, int buttons) override;
    void SetYesCaption(const std::string& caption) override { yesCaption_ = caption; }
    void ShowProgress(const std::string& text, int position, char lang) override;
    void SetProgress(int position) override;
    void CloseProgress() override;

    // The step before the modal loop, public so that the layout can be checked without one.
    void BuildMessage(const std::string& text, InstallerKind kind, char lang, int buttons);

    // Closing the window by other means than a button answers Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Arrange(int clientWidth, int clientHeight, int picturePanelWidth, bool progress);

    DialogFrame frame_;
    std::string yesCaption_;
};

}  // namespace tramel
