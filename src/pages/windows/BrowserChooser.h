#pragma once
// The "browse" button of the browser setting.
#include <optional>
#include <string>

class QWidget;

namespace tramel {

// A file dialog that opens on the desktop's program for web pages (on the root folder when there is
// none). The chosen program as the browser setting holds it, a command (quoted when its path holds
// blanks), or nothing when the user cancelled.
std::optional<std::string> GetBrowser(QWidget* parent);

}  // namespace tramel
