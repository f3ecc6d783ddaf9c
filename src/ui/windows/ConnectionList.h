#pragma once
// The main window's connection list: one row per running transfer, with its load panel, filled from
// what the engine reports. Rows carry their slot; cancel and retry act on slots.
#include <QObject>
#include <functional>
#include <map>
#include <vector>

#include "engine/SchedulerView.h"

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tramel {

class TLoadPanel;

class ConnectionList : public QObject, public SchedulerView {
    Q_OBJECT
public:
    // Rows go into `list`; the panels are children of `panelOwner` (the main window).
    ConnectionList(QTreeWidget* list, QWidget* panelOwner);

    void SetLanguage(char lang) { lang_ = lang; }
    // What the window does with a new status ("finished/waiting (todo)"), and at the start and end of a run.
    void OnStatus(std::function<void(const std::string&)> handler) { onStatus_ = std::move(handler); }
    void OnBusy(std::function<void(bool)> handler) { onBusy_ = std::move(handler); }
    // What the panels' buttons and the list's commands do with a slot.
    void OnCancel(std::function<void(const std::vector<int>&)> handler) { onCancel_ = std::move(handler); }
    void OnRetry(std::function<void(int)> handler) { onRetry_ = std::move(handler); }

    void SlotStarted(int slot, const std::string& label, const std::string& caption) override;
    void SlotStatus(int slot, const std::string& text) override;
    void ProgressChanged(int slot, const ProgressTexts& texts) override;
    void StatePictureChanged(int slot, StatePicture picture) override;
    void SlotFreed(int slot) override;
    void TitleChanged(const std::string& status, const std::string& title) override;
    void RunStarted() override;
    void RunEnded() override;

    // "cancel": the selected rows' slots, in list order, then the rows go; the selected row, or else
    // the last row, takes the focus.
    void CancelSelected();
    // "retry": the focused row's slot.
    void RetryFocused();
    // Removes rows whose slot no longer shows them (the clean-up when all connections are idle).
    void CleanUp();
    int RowCount() const;

signals:
    // Downloads run from the first transfer after an idle period until the last one ended.
    void runningChanged(bool running);

private:
    struct Connection {
        TLoadPanel* panel = nullptr;
        QTreeWidgetItem* row = nullptr;
    };
    static int SlotOf(const QTreeWidgetItem* row);
    void removeRow(QTreeWidgetItem* row);

    QTreeWidget* list_;
    QWidget* panelOwner_;
    char lang_ = 'e';
    std::map<int, Connection> connections_;
    std::function<void(const std::string&)> onStatus_;
    std::function<void(bool)> onBusy_;
    std::function<void(const std::vector<int>&)> onCancel_;
    std::function<void(int)> onRetry_;
};

}  // namespace tramel
