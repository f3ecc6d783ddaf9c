// setup: the self-extracting installer. It carries the program's files in an archive behind its own
// image, asks for the language, settles the installation directory, copies the files and starts the
// main program's own setup.
#include <QApplication>
#include <QFileDialog>

#include "install/SetupFlow.h"
#include "install/windows/LanguageWindow.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "reports/ReportContext.h"
#include "ui/windows/InstallerDialog.h"

namespace {

using namespace tramel;

// The installer reads the archive from its own file, wherever and under whatever name it was started.
std::filesystem::path OwnFile() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

// A window caption has one line: the message's line breaks become blanks.
QString Caption(const std::string& title) {
    QString caption = QString::fromStdString(title);
    caption.replace(QLatin1String("\n\r"), QLatin1String(" "));
    return caption.simplified();
}

// The browser opens at the folder, or at its nearest existing parent while it does not exist yet.
QString ExistingStart(std::filesystem::path folder) {
    std::error_code error;
    while (!folder.empty() && folder != folder.root_path() && !std::filesystem::is_directory(folder, error))
        folder = folder.parent_path();
    return QString::fromStdString(folder.string());
}

std::string ChooseFolder(const std::string& title, const std::string& start) {
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), Caption(title),
                                                             ExistingStart(start), QFileDialog::ShowDirsOnly);
    return chosen.toStdString();
}

void Install(char lang, InstallerDialog& dialog) {
    InstallerRun run;
    run.installer = OwnFile();
    run.places = SetupPlaces::ForUser();
    run.proposedBase = DataHome().string();
    run.makerSite = SettingsStore().ReadString("config", "MakerSite", kMakerSite);
    run.lang = lang;
    InstallerSurroundings with{dialog, ChooseFolder, FreeSpace, StartDetached, {}, {}};
    with.busyCursor = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    with.processEvents = [] { QApplication::processEvents(); };
    RunInstallation(run, with);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallerDialog dialog;
    setup::TForm1 languageWindow;
    QObject::connect(&languageWindow, &setup::TForm1::installChosen, &app, [&](char lang) {
        Install(lang, dialog);
        QApplication::quit();
    });
    QObject::connect(&languageWindow, &setup::TForm1::abandoned, &app, &QApplication::quit);
    languageWindow.show();
    return QApplication::exec();
}
