#pragma once
// The list window of the permanent links: one row per link with its address, directory and name, and
// the buttons to load, add and delete links and to switch them on and off. The rows and the commands
// are filled in by the permanent-links work.
#include <QWidget>

namespace tramel {

class TLinkForm : public QWidget {
    Q_OBJECT
public:
    explicit TLinkForm(QWidget* parent = nullptr);
};

}  // namespace tramel
