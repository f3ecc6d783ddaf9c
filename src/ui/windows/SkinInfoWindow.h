#pragma once
// The window that names the maker of the worn skin: a heading, the skin's own text and its address.
// What it shows is filled in when a skin is loaded.
#include <QDialog>

namespace tramel {

class TSkinInfo : public QDialog {
    Q_OBJECT
public:
    explicit TSkinInfo(QWidget* parent = nullptr);
};

}  // namespace tramel
