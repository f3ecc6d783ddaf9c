#pragma once
// The frame dialog: draws a frameset's layout as nested panels; the user clicks the frame to load,
// chooses to load everything, or cancels. The panels keep their proportions when the dialog is resized.
#include <QDialog>
#include <string>

#include "pages/import/FrameSelection.h"

class QLabel;
class QPushButton;

namespace tramel {

class FrameArea;
class FramePanelView;

class TFrameForm : public QDialog, public FrameChooser {
    Q_OBJECT
public:
    explicit TFrameForm(QWidget* parent = nullptr);

    // Shows the dialog modally with the panels of `frameset`.
    std::string ChooseFrame(const FramePanel& frameset, const std::string& base) override;

    // Sets the dialog's texts for language character `lang` ('g' German, anything else English).
    void SetLanguage(char lang);

    // The steps before the modal loop, public so that the panels can be checked without one: builds
    // the panels of `frameset` (replacing those of an earlier call) and shows `base`.
    void BuildPanels(const FramePanel& frameset, const std::string& base);
    // What the dialog answers when it closes now.
    const std::string& ResultText() const { return result_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Escape stops the import, as "cancel" does. Closing the window in any other way answers the
    // choice as it stands: the last clicked frame, or "load all" when none was clicked.
    void keyPressEvent(QKeyEvent* event) override;
    // Fits the base address again whenever its label changes size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void panelclick(FramePanelView* clicked);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void FreePanels();
    // Shows the base address, shortened until it fits the label.
    void FitUrlLabel();

    QWidget* Panel1;
    QLabel* Label1;
    QLabel* UrlLabel;
    QWidget* ButtonPanel;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QWidget* rootPlace_;  // between the two strips; holds the root panel of the current call
    FrameArea* root_ = nullptr;
    std::string base_;
    std::string result_;
};

}  // namespace tramel
