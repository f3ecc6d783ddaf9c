#pragma once
// The configuration window: the settings pages with the download directory and the language choice.
// The remaining pages and controls are added by the window's own issue.
#include <QWidget>
#include <string>

class QButtonGroup;
class QLineEdit;
class QTabWidget;

namespace tramel {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // Shows the "config" page with its "save" sub-page and focuses the directory field.
    void ShowSavePage();
    std::string DirectoryField() const;
    void SetDirectoryField(const std::string& dir);
    // Opens the folder chooser for the directory field; true when a folder was chosen.
    bool ChooseDirectory();
    // Selects the radio item of a language without running the switch ('g' the second item).
    void SelectLanguageItem(char lang);

signals:
    // The user picked a language item: 'g' for "Deutsch", 'e' for "English".
    void languageChosen(char lang);

private:
    QTabWidget* outerPages_;
    QTabWidget* settingsPages_;
    QWidget* savePage_;
    QLineEdit* directoryEdit_;
    QButtonGroup* languageGroup_;
};

}  // namespace tramel
