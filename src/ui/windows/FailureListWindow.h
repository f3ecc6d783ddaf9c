#pragma once
// The list of the run's given-up addresses with their reasons, with "retry all" and "copy addresses".
#include <QDialog>
#include <functional>
#include <string>

class QPushButton;
class QTreeWidget;

namespace tramel {

class RunFailures;

class FailureListWindow : public QDialog {
    Q_OBJECT
public:
    explicit FailureListWindow(QWidget* parent);

    // Fills the list from `failures` in `lang` and shows the window.
    void ShowFailures(const RunFailures& failures, char lang);
    // "retry all": the window closes once the handler has queued them.
    void OnRetryAll(std::function<void()> handler) { onRetryAll_ = std::move(handler); }

private:
    QTreeWidget* list_ = nullptr;
    QPushButton* retryAll_ = nullptr;
    QPushButton* copy_ = nullptr;
    std::string addresses_;  // what "copy addresses" puts on the clipboard
    std::function<void()> onRetryAll_;
};

}  // namespace tramel
