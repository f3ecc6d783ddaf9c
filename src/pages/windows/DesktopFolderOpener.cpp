/*
 * Hands a folder to the desktop as a file URL, decoding the path's bytes in the local encoding.
 */
#include "pages/windows/DesktopFolderOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace tramel {

void DesktopFolderOpener::OpenFolder(const std::string& dir) {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromLocal8Bit(dir.data(), static_cast<qsizetype>(dir.size()))));
}

}  // namespace tramel
