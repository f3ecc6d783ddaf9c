#pragma once
// The load panel of one connection ("pan" + slot): its address, its byte count, a bar and the retry
// and cancel buttons. The list row of the connection carries its slot, as the panel does.
#include <QFrame>

class QLabel;
class QPushButton;

namespace tramel {

class TLoadPanel : public QFrame {
    Q_OBJECT
public:
    TLoadPanel(QWidget* parent, int slot);

    int Slot() const { return slot_; }
    void ShowAddress(const QString& address);
    void ShowCount(const QString& text);
    QPushButton* RetryButton() const { return retry_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    int slot_;
    QLabel* address_;
    QLabel* count_;
    QPushButton* retry_;
    QPushButton* cancel_;
};

}  // namespace tramel
