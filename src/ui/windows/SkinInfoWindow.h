#pragma once
// The window that names the maker of the worn skin: a heading, the skin's own text and its address.
// What it shows is filled in when a skin is loaded.
#include <QDialog>
#include <functional>
#include <string>

#include "ui/SkinTrailer.h"

class QLabel;

namespace tramel {

class TSkinInfo : public QDialog {
    Q_OBJECT
public:
    explicit TSkinInfo(QWidget* parent = nullptr);

    // Shows the text and the address of a skin's trailer.
    void ShowInfo(const SkinInfo& info);
    // What a click on the address does; only a web address is handed on.
    void OnAddress(std::function<void(const std::string&)> open) { open_ = std::move(open); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* info_;
    QLabel* address_;
    std::string shownAddress_;
    std::function<void(const std::string&)> open_;
};

}  // namespace tramel
