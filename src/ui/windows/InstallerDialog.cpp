/*
 * Uses one dialog and one frame_ for two jobs: modal messages and a non-modal progress window.
 * MessageDialog builds a message, blocks in exec() and returns the result code of the button
 * pressed. ShowProgress returns at once; SetProgress then moves the bar until CloseProgress hides
 * the window. Because both jobs share the widgets, each one starts by hiding the window and
 * freeing the buttons left from the last use.
 */
#include "ui/windows/InstallerDialog.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "ui/Texts.h"
#include "ui/windows/DialogText.h"

namespace tramel {

InstallerDialog::InstallerDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("form2");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    frame_ = DialogFrame::Build(this, "MemoPanel");
    Arrange(kInstallerClientWidth, kInstallerClientHeight, kPicturePanelWidth, false);
}

void InstallerDialog::Arrange(int clientWidth, int clientHeight, int picturePanelWidth, bool progress) {
    const QSize textPanel = frame_.Arrange(clientWidth, clientHeight, picturePanelWidth, kBottomPanelHeight);
    // Without progress the memo fills the whole text panel. The bar is placed at the panel's
    // bottom edge either way, but is visible just when the memo has left it room.
    const int barHeight = progress ? kProgressBarHeight : 0;
    frame_.memo->setGeometry(0, 0, textPanel.width(), textPanel.height() - barHeight);
    frame_.progressBar->setGeometry(0, textPanel.height() - kProgressBarHeight, textPanel.width(),
                                    kProgressBarHeight);
    frame_.progressBar->setVisible(progress);
}

void InstallerDialog::BuildMessage(const std::string& text, InstallerKind kind, char lang, int buttons) {
    hide();  // a progress window still open gives way to the message
    frame_.FreeButtons();
    setWindowTitle(Q(kInstallerKindCaptions[static_cast<int>(kind)].In(lang)));
    const std::string_view picture = InstallerPicture(kind);
    frame_.SetPicture(picture);

    // The order matters: the geometry depends on the measured text, and the buttons below are
    // placed by the client width that comes out of it.
    const TextMeasure measure = frame_.ShowText(InstallerLines(text));
    const MessageGeometry geometry = LayoutInstallerMessage(measure, !picture.empty(), ScreenWorkArea());
    frame_.FitMessageText(measure, geometry);
    Arrange(geometry.clientWidth, geometry.clientHeight, geometry.picturePanelWidth, false);

    for (const DialogButton& spec : InstallerButtons(buttons, yesCaption_, lang, geometry.clientWidth)) {
        // The result is copied into the lambda because `spec` is gone after this pass of the loop.
        // done() ends exec() with that value.
        connect(frame_.AddButton(spec), &QPushButton::clicked, this,
                [this, result = spec.result] { done(result); });
    }
    frame_.CentreOnScreen();
}

int InstallerDialog::MessageDialog(const std::string& text, InstallerKind kind, char lang, int buttons) {
    BuildMessage(text, kind, lang, buttons);
    const int result = exec();
    frame_.ClearMessage();
    return result;
}

void InstallerDialog::ShowProgress(const std::string& text, int position, char lang) {
    hide();
    frame_.FreeButtons();
    setWindowTitle(Q(kInstallerProgressCaption.In(lang)));
    frame_.SetPicture(kInstallerProgressPicture);
    frame_.ShowText(InstallerLines(text, kInstallerProgressLines));
    // The memo may still carry the scroll bar and wrapping set for an earlier message, so both are
    // set afresh.
    frame_.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frame_.memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Arrange(kInstallerClientWidth, kInstallerClientHeight, kPicturePanelWidth, true);
    SetProgress(position);
    frame_.CentreOnScreen();
    show();
}

void InstallerDialog::SetProgress(int position) {
    frame_.SetProgress(position);
}

void InstallerDialog::CloseProgress() {
    hide();
    frame_.FreeButtons();
    frame_.memo->clear();
    Arrange(kInstallerClientWidth, kInstallerClientHeight, kPicturePanelWidth, false);
}

// Goes through done() so that exec() returns mrCancel instead of QDialog's own rejected code.
void InstallerDialog::reject() {
    done(mrCancel);
}

void InstallerDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would turn Escape into reject(), which answers Cancel here; accepting the key stops
    // it.
    if (event->key() == Qt::Key_Escape) return event->accept();
    QDialog::keyPressEvent(event);
}

}  // namespace tramel
