#pragma once
// Asks for the new name of a downloaded page's import and has the file manager rename it.
#include <QDialog>
#include <string>

class QMenu;

namespace tramel {

class FileManager;
class Prompter;

class TRenameForm : public QDialog {
    Q_OBJECT
public:
    explicit TRenameForm(QWidget* parent = nullptr);

    // The main window's help menu, popped up by the right mouse button.
    void SetHelpMenu(QMenu* menu) { helpMenu_ = menu; }
    void Bind(FileManager& manager, Prompter& prompter, const char& lang);
    // Shows the dialog for the page `file` below the file manager window `below`, with the import
    // directory's name to edit; returns once the dialog is closed.
    void Ask(const std::string& file, const QWidget& below);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BitBtn1Click();

    FileManager* manager_ = nullptr;
    Prompter* prompter_ = nullptr;
    const char* lang_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    std::string file_;
};

}  // namespace tramel
