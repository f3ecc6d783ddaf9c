#include "ui/windows/ShippedSkinResources.h"

#include <QDir>
#include <QFile>

// Resources of a static library must be registered by name, outside any namespace.
static void InitShippedSkins() {
    Q_INIT_RESOURCE(ShippedSkins);
}

namespace tramel {

namespace {
const QString kSkinResources = QStringLiteral(":/skins/");
}  // namespace

std::vector<std::string> ShippedSkinNames() {
    InitShippedSkins();
    std::vector<std::string> names;
    for (const QString& name : QDir(kSkinResources).entryList(QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

std::string ShippedSkinResource(std::string_view fileName) {
    InitShippedSkins();
    QFile skin(kSkinResources + QString::fromUtf8(fileName.data(), qsizetype(fileName.size())));
    if (!skin.open(QIODevice::ReadOnly)) return {};
    return skin.readAll().toStdString();
}

}  // namespace tramel
