#pragma once
// The file manager: a small window that stays on top, with drop buttons for renaming and deleting the
// pages whose links are dragged onto them, and the commands for the report and the export window.
#include <QWidget>

class QMenu;

namespace tramel {

struct Bilingual;
class FileManager;
class Prompter;
class TRenameForm;

class TDateiForm : public QWidget {
    Q_OBJECT
public:
    explicit TDateiForm(QWidget* parent = nullptr);

    // Connects the buttons to the file manager's work; all outlive the window's use.
    // The main window's help menu, popped up by the right mouse button.
    void SetHelpMenu(QMenu* menu) { helpMenu_ = menu; }
    void Bind(FileManager& manager, TRenameForm& renameDialog, Prompter& prompter, const char& lang);
    bool AutoReport() const;
    void SetAutoReport(bool on);
    // The report button is off while a report is written.
    void SetReportButtonEnabled(bool enabled);

signals:
    void exportRequested();
    void shown();
    void closed();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetDropButtonsEnabled(bool enabled);
    void Inform(const Bilingual& howTo);

    FileManager* manager_ = nullptr;
    TRenameForm* renameDialog_ = nullptr;
    Prompter* prompter_ = nullptr;
    const char* lang_ = nullptr;
    QMenu* helpMenu_ = nullptr;
};

}  // namespace tramel
