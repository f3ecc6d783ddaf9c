#pragma once
// The configuration window: every setting of the open configuration on its pages, bound one to one to
// the settings record, the file-type table with its editor, and the "Save CFG" command.
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/Configuration.h"
#include "config/PermanentSection.h"
#include "config/ProgramSettings.h"
#include "config/SaveCfg.h"
#include "platform/SettingsStore.h"
#include "ui/Prompter.h"
#include "ui/SkinInstall.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace tramel {

class TAddTypeForm;

// What the window edits and whom it asks; all of it outlives the window.
struct ConfigWindowContext {
    TConfiguration& config;
    TProgramSettings& program;
    SettingsStore& store;
    const PermanentSection& permanent;
    std::string& configFileName;
    const std::string& programDir;
    const char& language;
    Prompter& prompter;
};

class TForm1 : public QWidget, private SaveCfgView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Hands the window what it edits; the controls show the record from then on (ShowSettings).
    void Bind(const ConfigWindowContext& context);
    // Every control takes the value of its setting, after the record was loaded.
    void ShowSettings();
    // The connection spinner takes the limit of the record, changed elsewhere (the main window's "+"/"-").
    void ShowConnections();
    // The editor of the file-type rows that the "types" page opens.
    void AttachFileTypeEditor(TAddTypeForm& editor);
    // The menu a right click opens (the main window's help menu).
    void SetHelpMenu(QMenu* menu) { helpMenu_ = menu; }
    // What a button of another part of the program does ("GetBrowserButton", "LogCompButton",
    // "ExportButton", "InfoTextButton", "getall"). A button without a command stays disabled.
    void SetCommand(const char* buttonName, std::function<void()> command);
    // What installing skins needs of the rest of the program; the skin list, its buttons and drops work
    // from then on. Needs Bind first.
    void SetSkinServices(SkinServices services);
    // Where the main window's position and size come from when a configuration is saved.
    void SetPlacementSource(std::function<void(TConfiguration&)> source) { placement_ = std::move(source); }
    // The diagnostic mode: the import panel and both outer tabs are shown.
    void ShowDiagnosticPages();

    // Shows the "config" page with its "save" sub-page and focuses the directory field.
    void ShowSavePage();
    // Shows the "import" page and focuses the browser field.
    void ShowBrowserField();
    std::string DirectoryField() const;
    void SetDirectoryField(const std::string& dir);
    // Opens the folder chooser for the directory field; true when a folder was chosen.
    bool ChooseDirectory();
    // Selects the radio item of a language without running the switch ('g' the second item).
    void SelectLanguageItem(char lang);
    // The help context of a control: that of the page it is on (20, the window's, elsewhere).
    int HelpContextOf(const QWidget* control) const;

signals:
    // The user picked a language item: 'g' for "Deutsch", 'e' for "English".
    void languageChosen(char lang);
    // The connection limit changed; the record already holds it.
    void connectionsChanged(int connections);
    void autocloseChanged(bool on);
    void usePasswordChanged(bool on);
    void existingBrowserChanged(bool on);
    // The list-colour box was switched: the main window's list takes the standard colours or the skin's.
    void listColorChanged(bool on);
    // The stay-on-top box was switched: the main window follows.
    void stayOnTopChanged(bool on);
    // The run-strip box was switched (the setting is written already): the main window follows.
    void runStripChanged(bool on);
    // The download directory the engine works in is now `dir` (with its trailing separator).
    void downloadDirChanged(const QString& dir);
    // The configuration was saved under this file name.
    void configurationRenamed(const QString& fileName);
    // A right click asked for help on this context.
    void helpContextChosen(int context);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Control>
    Control* Find(const char* name) const {
        auto* control = findChild<Control*>(name);
        Q_ASSERT(control);
        return control;
    }
    void FitToScreen();
    void ConnectBindings();
    void ConnectHandlers();
    void ConnectFileTypes();
    void ShowFileTypes();
    void ShowSelectedPatterns();
    void ShowProxyOwnership();
    void EnableDependents();
    void ConnectSkins();
    // The skin list read from the skins folder, with the configuration's skin chosen.
    void ShowSkinChoice();
    // `SkinsEinlesen` into the list, which keeps its chosen entry and typed text; the entries.
    std::vector<std::string> RefillSkinList();
    void SkinComboBoxChange(const QString& text);
    void addSkinButtonClick();
    void SkinDropped(const std::string& url);
    // The list shows the skin just put on, which the configuration keeps.
    void ShowAddedSkin(const std::string& name);

    void LevelSpinEditChange(int level);
    void verzeichniseditExit();
    void BitBtn2Click();
    void LoadMainProxiesButtonClick();
    void StayOnTopCheckBoxClick(bool on);
    void SaveCfgClick();
    void addTypeClick();
    void deleteTypeClick();
    void typePropertiesClick();
    void OKButtonClick();
    void cancelButtonClick();

    // SaveCfgView
    void ShowDirectoryPage() override;
    void ShowSkinList() override;
    void LeaveTopmost() override;
    std::optional<std::string> ChooseSaveFile(const std::string& offered) override;
    void StorePlacement(TConfiguration& config) override;
    void ConfigurationRenamed(const std::string& fileName) override;

    std::unique_ptr<ConfigWindowContext> context_;
    bool showing_ = false;  // controls are being set from the record: no handler runs
    QTabWidget* outerPages_;
    QTabWidget* settingsPages_;
    QButtonGroup* languageGroup_;
    QListWidget* types_;
    TAddTypeForm* editor_ = nullptr;
    int editedRow_ = -1;
    QMenu* helpMenu_ = nullptr;
    std::map<std::string, std::function<void()>> commands_;
    std::function<void(TConfiguration&)> placement_;
    std::unique_ptr<SkinInstaller> skins_;
};

}  // namespace tramel
