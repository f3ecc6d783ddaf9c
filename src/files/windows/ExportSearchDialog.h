#pragma once
// The search dialog of the export window: moves every entry whose name holds a text into or out of the
// selection. The search itself is the export tools' work.
#include <QDialog>

namespace tramel {

class Texportsearchform : public QDialog {
    Q_OBJECT
public:
    explicit Texportsearchform(QWidget* parent = nullptr);
};

}  // namespace tramel
