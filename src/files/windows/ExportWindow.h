#pragma once
// The export window: the available downloads on the left, the selection on the right, the action to run
// on the selection (copy, move, delete) and its destination. Filling the trees and running the action
// are the export work.
#include <QWidget>

namespace tramel {

class TExportForm : public QWidget {
    Q_OBJECT
public:
    explicit TExportForm(QWidget* parent = nullptr);
};

}  // namespace tramel
