/*
 * Queries the window system for the current modifier keys, so the answer does not depend on
 * processed events.
 */
#include "reports/windows/HeldKeys.h"

#include <QGuiApplication>

namespace tramel {

ReportKeys HeldReportKeys() {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return ReportKeys{.shift = held.testFlag(Qt::ShiftModifier),
                      .control = held.testFlag(Qt::ControlModifier)};
}

}  // namespace tramel
