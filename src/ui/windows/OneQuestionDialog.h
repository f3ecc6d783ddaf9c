#pragma once
// A small window of one question: a prompt, one field and OK / Cancel in the user's language. It does not
// wait for the answer: a confirmed answer arrives through QDialog::accepted.
#include <QDialog>

#include "ui/Texts.h"

class QDialogButtonBox;
class QLabel;

namespace tramel {

class OneQuestionDialog : public QDialog {
    Q_OBJECT
protected:
    // `field` becomes the window's field; the OK button is named `okName` (for tests and accessibility).
    OneQuestionDialog(QWidget* parent, const char* name, QWidget* field, const char* okName);

    // Puts the texts in `lang` on the window, focuses the field and opens the window.
    void Open(const Bilingual& caption, const Bilingual& prompt, char lang);

private:
    QLabel* prompt_ = nullptr;
    QWidget* field_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace tramel
