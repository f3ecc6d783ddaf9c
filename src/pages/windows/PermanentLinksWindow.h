#pragma once
// The list window of the permanent links: one row per link with its address, directory and name, and
// the buttons to load, add and delete links and to switch them on and off. Lines are opened in the
// editor, which saves the whole list; the window writes it after deleting, and the letters alone after
// (de)activating.
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "pages/windows/PermanentWindowContext.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace tramel {

class TNewLinkForm;

class TLinkForm : public QWidget {
    Q_OBJECT
public:
    explicit TLinkForm(QWidget* parent = nullptr);

    // `loadSelected` processes the given rows as the "load" button asks.
    void SetUp(PermanentWindowContext context, TNewLinkForm& editor,
               std::function<void(const std::vector<size_t>& rows)> loadSelected);

    // Reads the list from the configuration file and shows it; true.
    bool loadpermanentlist();
    // The main window's "permanent links": the list read again and the window shown.
    void showpermanentlinks1Click();

    std::vector<size_t> SelectedRows() const;

    void addToListClick();
    void deleteButtonClick();
    void ListView1DblClick();
    void ListView1Click();
    void ActivatedCheckBoxClick();
    void DropURLTarget1Drop(const std::string& url, const std::string& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddRow(const QString& url, const QString& directory, const QString& name);
    void EditorSaved(size_t tag, const QString& url, const QString& directory, const QString& title);
    void EditorCancelled(size_t tag, bool newEntry);
    bool ListKey(int key, const QString& text);
    void Store(const std::function<void()>& write);

    std::optional<PermanentWindowContext> context_;
    TNewLinkForm* editor_ = nullptr;
    std::function<void(const std::vector<size_t>&)> loadSelected_;
    QTreeWidget* list_;
    QPushButton *load_, *add_, *delete_;
    QCheckBox* activated_;
};

}  // namespace tramel
