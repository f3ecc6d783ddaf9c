#pragma once
// The editor of one permanent link: title, address and referer, level and filters, content range,
// save directory and login, grouped as the user reads them. Filling and saving a line is the work of
// the permanent-links windows.
#include <QWidget>

namespace tramel {

class TNewLinkForm : public QWidget {
    Q_OBJECT
public:
    explicit TNewLinkForm(QWidget* parent = nullptr);
};

}  // namespace tramel
