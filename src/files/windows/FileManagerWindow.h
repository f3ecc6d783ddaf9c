#pragma once
// The file manager: a small window that stays on top, with drop buttons for renaming and deleting the
// pages whose links are dragged onto them, and the commands for the report and the export window.
// Drops and commands are connected by the file-management work.
#include <QWidget>

namespace tramel {

class TDateiForm : public QWidget {
    Q_OBJECT
public:
    explicit TDateiForm(QWidget* parent = nullptr);
};

}  // namespace tramel
