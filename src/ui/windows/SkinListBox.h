#pragma once
// The skin list of the configuration window: a combo box that reads the skins folder again each time it
// drops down, so that a skin put into the folder meanwhile is offered.
#include <QComboBox>
#include <functional>

namespace tramel {

class SkinListBox : public QComboBox {
public:
    explicit SkinListBox(QWidget* parent) : QComboBox(parent) {
        setEditable(true);  // a skin may be chosen by typing its name
        setInsertPolicy(QComboBox::NoInsert);
    }
    // What runs before the list drops down.
    void OnDropDown(std::function<void()> refill) { refill_ = std::move(refill); }
    void showPopup() override {
        if (refill_) refill_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> refill_;
};

}  // namespace tramel
