#include "ui/windows/HelpPageResources.h"

#include <QFile>

// Resources of a static library must be registered by name, outside any namespace.
static void InitHelpPages() {
    Q_INIT_RESOURCE(Help);
}

namespace tramel {

std::string HelpPageResource(std::string_view fileName) {
    InitHelpPages();
    QFile page(QStringLiteral(":/help/") + QString::fromUtf8(fileName.data(), qsizetype(fileName.size())));
    if (!page.open(QIODevice::ReadOnly)) return {};
    return page.readAll().toStdString();
}

}  // namespace tramel
