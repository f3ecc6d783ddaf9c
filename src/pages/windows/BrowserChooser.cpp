/*
 * Opens a file dialog at the program the desktop associates with "html" and turns the chosen path
 * into a command.
 */
#include "pages/windows/BrowserChooser.h"

#include <QFileDialog>
#include <QStandardPaths>

#include "platform/Shell.h"

namespace tramel {

namespace {

// The desktop's program for ".html" files as a path, or the root folder.
QString StartingPoint() {
    const std::vector<std::string> command = SplitDesktopCommand(GetAssociatedProgram("html"));
    if (command.empty()) return QStringLiteral("/");
    const QString program = QString::fromLocal8Bit(command.front());
    if (program.startsWith('/')) return program;
    // A bare program name is searched for in the PATH directories; when it is not found, the
    // dialog starts at the root.
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QStringLiteral("/") : found;
}

}  // namespace

std::optional<std::string> GetBrowser(QWidget* parent) {
    const QString chosen =
        QFileDialog::getOpenFileName(parent, QString(), StartingPoint(), QStringLiteral("executables (*)"));
    if (chosen.isEmpty()) return std::nullopt;
    // Quoting applies to the chosen path only, so the result carries no arguments.
    return QuotedCommandArgument(chosen.toLocal8Bit().toStdString());
}

}  // namespace tramel
