#pragma once
// The one shared dialog window of the program: message with picture and buttons, check-list selection
// and non-modal progress. It answers every question of the logic through the Prompter seam.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "ui/MessageLayout.h"
#include "ui/Prompter.h"
#include "ui/windows/DialogFrame.h"

class QCheckBox;
class QListWidget;

namespace tramel {

class Tform2 : public QDialog, public Prompter {
    Q_OBJECT
public:
    explicit Tform2(QWidget* parent = nullptr);

    int MessageDialog(const std::string& text, MsgKind kind, char lang, int buttons,
                      const DialogOptions& options = {}) override;
    bool AskAgainResult() const override { return askAgainResult_; }
    std::vector<std::string> SelectionDialog(const std::vector<std::string>& items, const std::string& text,
                                             char lang) override;
    void ShowProgress(const std::string& text, int position, char lang,
                      const DialogOptions& options = {}) override;
    void SetProgress(int position) override;
    void CloseProgress() override;

    // The configuration's "window on top" option: dialogs then show above every other window.
    void SetWindowOnTop(bool onTop) { windowOnTop_ = onTop; }
    // The address the current dialog keeps for its extra action.
    const std::string& Link() const { return link_; }

    // The steps before the modal loop, public so that the layout can be checked without one.
    void BuildMessage(const std::string& text, MsgKind kind, char lang, int buttons,
                      const DialogOptions& options);
    void BuildSelection(const std::vector<std::string>& items, const std::string& text, char lang);
    // The checked entries of the selection list, in list order.
    std::vector<std::string> CheckedItems() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { Message, Selection, Progress };

    void CloseVisibleWindow();
    // Hides the window and lets its native window go: see the definition.
    void Withdraw();
    void AddButtons(const std::vector<DialogButton>& row);
    void Arrange(int clientWidth, int clientHeight, int picturePanelWidth, int bottomPanelHeight);
    void FinishMessage();

    DialogFrame frame_;
    QListWidget* checkList_;
    QCheckBox* askAgainBox_;

    Mode mode_ = Mode::Message;
    std::function<void()> extraAction_;
    std::string link_;
    std::vector<std::string> selectionItems_;
    int defaultButton_ = -1;
    int selectionTextHeight_ = 0;
    bool askAgainResult_ = false;
    bool windowOnTop_ = false;
};

}  // namespace tramel
