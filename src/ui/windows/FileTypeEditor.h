#pragma once
// The small editor of one row of the file-type table: its display name and its patterns. Reading and
// writing the row is the configuration window's work.
#include <QDialog>

namespace tramel {

class TAddTypeForm : public QDialog {
    Q_OBJECT
public:
    explicit TAddTypeForm(QWidget* parent = nullptr);
};

}  // namespace tramel
