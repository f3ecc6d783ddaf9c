#include "startup/windows/FileManagementCommands.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <stdexcept>

#include "files/windows/ExportSearchDialog.h"
#include "files/windows/ExportWindow.h"
#include "files/windows/FileManagerWindow.h"
#include "files/windows/RenameDialog.h"
#include "pages/browser/Browser.h"
#include "pages/windows/DesktopFolderOpener.h"
#include "platform/Shell.h"
#include "reports/ReportCreator.h"
#include "startup/Session.h"
#include "startup/SessionReports.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"

namespace tramel {

namespace {

void ProcessEvents() {
    QCoreApplication::processEvents();
}

// Above the main window, horizontally centred on it, kept on the screen.
void PlaceAbove(QWidget& window, const QWidget& main) {
    const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect frame = main.frameGeometry();
    const QSize size = window.frameGeometry().size();
    const int left = std::clamp(frame.left() + (frame.width() - size.width()) / 2, area.left(),
                                std::max(area.left(), area.right() - size.width()));
    const int top = std::clamp(frame.top() - size.height(), area.top(),
                               std::max(area.top(), area.bottom() - size.height() - 30));
    window.move(left, top);
}

// The program's window of the class `Window` (each exists once).
template <typename Window>
Window& Find(const ProgramWindows& windows) {
    for (QWidget* window : windows.Windows())
        if (auto* found = qobject_cast<Window*>(window)) return *found;
    throw std::logic_error("a window of the program is missing");
}

}  // namespace

FileManagementCommands::FileManagementCommands(Session& session, ProgramWindows& windows, Browser& browser)
    : s_(session),
      windows_(windows),
      browser_(browser),
      fileManager_(Find<TDateiForm>(windows)),
      renameDialog_(Find<TRenameForm>(windows)),
      exportWindow_(Find<TExportForm>(windows)),
      exportSearch_(Find<Texportsearchform>(windows)) {
    manager_ = std::make_unique<FileManager>(
        s_.downloadDir, s_.language, windows_.Dialog(), [this] { RefreshReport(); },
        [this] { return fileManager_.AutoReport(); }, ProcessEvents);
    Connect();
}

FileManagementCommands::~FileManagementCommands() = default;

void FileManagementCommands::Connect() {
    fileManager_.Bind(*manager_, renameDialog_, windows_.Dialog(), s_.language);
    renameDialog_.Bind(*manager_, windows_.Dialog(), s_.language);
    fileManager_.SetHelpMenu(windows_.Main().helpMenu());
    renameDialog_.SetHelpMenu(windows_.Main().helpMenu());
    QObject::connect(&fileManager_, &TDateiForm::exportRequested, &fileManager_,
                     [this] { ExportButtonClick(); });
    QObject::connect(&fileManager_, &TDateiForm::closed, &fileManager_, [this] { AllEnabled(true); });

    ExportHooks hooks;
    hooks.report = [this](const std::string& root, bool ask) { WriteReport(root, ask); };
    hooks.openDirectory = [](const std::string& dir) { DesktopFolderOpener().OpenFolder(dir); };
    hooks.keepAlive = ProcessEvents;
    exportSearch_.Bind(selection_, windows_.Dialog(), s_.language);
    ExportWindowContext context{selection_,     windows_.Dialog(), s_.language,
                                s_.downloadDir, std::move(hooks),  &exportSearch_};
    context.config = &s_.config;
    context.showPage = [this](const std::string& address, bool newWindow) {
        if (newWindow || !browser_.BrowserOpenHTML(address)) browser_.startNewBrowser(address);
    };
    context.startViewer = [this](const std::string& list, ViewerKind kind) { StartViewer(list, kind); };
    exportWindow_.Bind(std::move(context));
    QObject::connect(&exportWindow_, &TExportForm::closed, &exportWindow_, [this] { ExportClosed(); });

    TDownloadform& main = windows_.Main();
    main.SetCommandHandler("FileManagement1", [this] { FileManagement1Click(); });
    main.SetCommandHandler("CloseFileManager1", [this] {
        if (renameDialog_.isVisible()) renameDialog_.reject();
        fileManager_.close();
    });
    windows_.Configuration().SetCommand("ExportButton", [this] { ExportButtonClick(); });
    // After the language switch has set the windows' texts: the texts the export window sets itself.
    QObject::connect(&windows_.Configuration(), &TForm1::languageChosen, &exportWindow_,
                     [this] { exportWindow_.SetLanguage(); });
}

void FileManagementCommands::AllEnabled(bool enabled) {
    windows_.Main().allenabled(enabled);
    windows_.Configuration().setEnabled(enabled);
}

void FileManagementCommands::FileManagement1Click() {
    fileManager_.SetAutoReport(true);
    if (fileManager_.isVisible()) {
        fileManager_.close();
        return;
    }
    PlaceAbove(fileManager_, windows_.Main());
    AllEnabled(false);
    fileManager_.show();
    fileManager_.raise();
}

void FileManagementCommands::RefreshReport() {
    AllEnabled(true);
    fileManager_.SetReportButtonEnabled(false);
    WriteReport(s_.downloadDir, false);
    fileManager_.SetReportButtonEnabled(true);
    if (fileManager_.isVisible()) AllEnabled(false);
}

void FileManagementCommands::WriteReport(const std::string& root, bool ask) {
    const ReportContext ctx = ReportContextFor(s_, windows_.Dialog(), ProcessEvents);
    reportcreator(ask, root, false, s_.permanent.lines, ctx, &windows_);
}

void FileManagementCommands::ExportButtonClick() {
    if (fileManager_.isVisible()) fileManager_.close();
    windows_.SetWindowsEnabled(false);
    const ReportContext ctx = ReportContextFor(s_, windows_.Dialog(), ProcessEvents);
    LoadExportEntries(selection_, s_.permanent.lines, ctx);
    exportWindow_.ShowEntries();
    exportWindow_.show();
    exportWindow_.raise();
}

void FileManagementCommands::ExportClosed() {
    if (!fileManager_.isVisible()) windows_.SetWindowsEnabled(true);
    fileManager_.setEnabled(true);
}

// Pictures go to the program the desktop opens the list with; videos to the player of ".mpg" files.
void FileManagementCommands::StartViewer(const std::string& list, ViewerKind kind) {
    if (kind == ViewerKind::Pictures) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(list)));
        return;
    }
    std::vector<std::string> command = SplitDesktopCommand(GetAssociatedProgram("mpg"));
    if (command.empty()) return;
    command.push_back(list);
    std::string why;
    if (!StartDetached(command, why)) windows_.Dialog().MessageDialog(why, MsgKind::Error, s_.language, mbOK);
}

}  // namespace tramel
