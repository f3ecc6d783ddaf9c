#pragma once
// The small window in which an address to import is typed or pasted, when no browser tells one.
#include <functional>
#include <string>

#include "ui/windows/OneQuestionDialog.h"

class QLineEdit;

namespace tramel {

class AddressDialog : public OneQuestionDialog {
    Q_OBJECT
public:
    explicit AddressDialog(QWidget* parent);

    // Opens the window with `prefill` in the field; it does not wait for the answer.
    void Ask(const std::string& prefill, char lang);
    // What was entered, once the user confirms it.
    void OnAddress(std::function<void(const std::string&)> handler) { onAddress_ = std::move(handler); }

private:
    QLineEdit* field_ = nullptr;
    std::function<void(const std::string&)> onAddress_;
};

}  // namespace tramel
