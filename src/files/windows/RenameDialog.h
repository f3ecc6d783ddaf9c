#pragma once
// Asks for the new name of a downloaded page's import. The renaming itself is the file manager's work.
#include <QDialog>

namespace tramel {

class TRenameForm : public QDialog {
    Q_OBJECT
public:
    explicit TRenameForm(QWidget* parent = nullptr);
};

}  // namespace tramel
