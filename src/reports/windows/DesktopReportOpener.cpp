/*
 * Hands an already percent-encoded report address to the desktop through Qt, and asks the window
 * system for Shift and Ctrl directly instead of relying on the last input event.
 */
#include "reports/windows/DesktopReportOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace tramel {

void DesktopReportOpener::OpenReport(const std::string& url, bool) {
    QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url)));
}

ReportKeys HeldReportKeys() {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return ReportKeys{.shift = held.testFlag(Qt::ShiftModifier),
                      .control = held.testFlag(Qt::ControlModifier)};
}

}  // namespace tramel
