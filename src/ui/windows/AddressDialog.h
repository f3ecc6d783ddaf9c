#pragma once
// The small window in which an address to import is typed or pasted, when no browser tells one.
#include <QDialog>
#include <functional>
#include <string>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace tramel {

class AddressDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddressDialog(QWidget* parent);

    // Opens the window with `prefill` in the field; it does not wait for the answer.
    void Ask(const std::string& prefill, char lang);
    // What was entered, once the user confirms it.
    void OnAddress(std::function<void(const std::string&)> handler) { onAddress_ = std::move(handler); }

private:
    QLabel* prompt_ = nullptr;
    QLineEdit* field_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    std::function<void(const std::string&)> onAddress_;
};

}  // namespace tramel
