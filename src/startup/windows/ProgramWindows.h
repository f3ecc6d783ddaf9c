#pragma once
// The program's windows, created once in their fixed order (the main window first, the configuration
// window last) and kept until the end; they carry out what the start-up asks of the windows.
#include <memory>
#include <string>
#include <vector>

#include "reports/ReportCreator.h"
#include "startup/Session.h"
#include "startup/StartupView.h"

class QWidget;

namespace tramel {

class TAddTypeForm;
class TDateiForm;
class TDownloadform;
class TDownloadform2;
class TExportForm;
class TForm1;
class TFrameForm;
class Tform2;
class TLinkForm;
class TNewLinkForm;
class TRenameForm;
class TpasswordForm;
class TSkinInfo;
class SkinFace;
class SkinLoader;
class SkinLoading;
class Texportsearchform;

class ProgramWindows : public StartupView, public ReportWindows {
public:
    explicit ProgramWindows(Session& session);
    ~ProgramWindows() override;

    TDownloadform& Main() { return *main_; }
    Tform2& Dialog() { return *dialog_; }
    TForm1& Configuration() { return *configuration_; }
    TpasswordForm& LoginWindow() { return *passwordForm_; }
    TFrameForm& FrameWindow() { return *frameForm_; }
    TLinkForm& PermanentLinks() { return *permanentLinks_; }
    TNewLinkForm& PermanentLinkEditor() { return *permanentLinkEditor_; }
    TDownloadform2& LoadProgressWindow() { return *loadWindow_; }
    TSkinInfo& SkinInfo() { return *skinInfo_; }
    // Changes the main window's face; the configuration window's skin list comes here.
    SkinLoading& Skins();
    // Every window, in the order they were created.
    std::vector<QWidget*> Windows() const;
    // The program's title: "Marquil's Tramel", or the open configuration's name + " - Tramel".
    const std::string& ApplicationTitle() const { return applicationTitle_; }
    // The language switch: every window takes the texts of `lang`.
    void SwitchLanguage(char lang);
    // The configuration window, centred on the screen and on top when the configuration asks for it.
    void ShowConfiguration();

    void HideWindows() override;
    void SelectLanguage(char lang) override;
    void ShowConfigurationName(const std::string& fileName) override;
    int MainWindowTop() const override;
    void ApplyLook(const TConfiguration& config) override;
    void PlaceMainWindow(const TConfiguration& config) override;
    void DockConfigurationWindow() override;
    void ShowDirectoryPage() override;
    std::string ChooseDirectory() override;
    void SetDirectoryField(const std::string& dir) override;
    void SetWindowsEnabled(bool enabled) override;
    bool ConfigurationWindowEnabled() const override;
    void ProcessEvents(int milliseconds = 0) override;
    void ShowMainWindow() override;
    void CloseMainWindow() override;
    void FinishStart() override;

private:
    // The configuration window under the main window's frame, title bar included.
    void DockUnderMainFrame();
    void ConnectConfigurationWindow();
    void ConnectSkins();
    // The configuration's "window on top" for the main window and the dialogs.
    void ApplyWindowOnTop(const TConfiguration& config);

    bool configurationDocked_ = false;

    Session& session_;
    // Declared in their creation order: the main window first, the configuration window last.
    std::unique_ptr<TDownloadform> main_;
    std::unique_ptr<TLinkForm> permanentLinks_;
    std::unique_ptr<TNewLinkForm> permanentLinkEditor_;
    std::unique_ptr<TAddTypeForm> fileTypeEditor_;
    std::unique_ptr<TDownloadform2> loadWindow_;
    std::unique_ptr<TDateiForm> fileManager_;
    std::unique_ptr<Tform2> dialog_;
    std::unique_ptr<TRenameForm> renameDialog_;
    std::unique_ptr<TpasswordForm> passwordForm_;
    std::unique_ptr<TExportForm> exportWindow_;
    std::unique_ptr<Texportsearchform> exportSearch_;
    std::unique_ptr<TFrameForm> frameForm_;
    std::unique_ptr<TSkinInfo> skinInfo_;
    std::unique_ptr<TForm1> configuration_;
    // The main window's faces, over the windows whose controls the skin elements stand for.
    std::unique_ptr<SkinFace> skinFace_;
    std::unique_ptr<SkinLoader> skinLoader_;
    std::string applicationTitle_;
};

}  // namespace tramel
