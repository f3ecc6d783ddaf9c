#pragma once
// The installer's main window: the choice of language, after which the install button starts the
// installation. Closing the window without the button ends the installer without installing.
#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace tramel::setup {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The chosen language character: "g" for German, "e" otherwise.
    char Language() const { return language_; }

signals:
    // The install button was pressed; the window is hidden by then.
    void installChosen(char language);
    // The window was closed without the button.
    void abandoned();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RadioGroup1Click(int item);
    void weiterButtonClick();

    QButtonGroup* items_ = nullptr;
    QPushButton* weiterButton_ = nullptr;
    char language_ = 'e';
};

}  // namespace tramel::setup
