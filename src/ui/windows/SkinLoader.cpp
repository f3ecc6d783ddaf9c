/*
 * Turns a skin's name into the main window's face. loadSkin finds the file and hands it to Wear,
 * which reads the picture and builds the skin behind a progress dialog and touches the face only
 * when both have succeeded. Whatever fails on that way ends in TakeOff, so a failed load also
 * removes the skin worn before. Changes between faces run through Reface, which hides the window
 * meanwhile, and worn_ is set only once the outcome is known.
 */
#include "ui/windows/SkinLoader.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "ui/SkinFile.h"
#include "ui/SkinSource.h"
#include "ui/SkinTrailer.h"
#include "ui/Texts.h"
#include "ui/windows/SkinFace.h"
#include "ui/windows/SkinPicture.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr Bilingual kLoadingSkin{"loading Skin...", "Oberfläche einlesen..."};
constexpr Bilingual kCopyFailedStart{"The file \"", "Die Datei \""};
constexpr Bilingual kCopyFailedEnd{"\" could not be copied into the standard skin-directory!",
                                   "\" konnte nicht in das Standard-Skin-Verzeichnis kopiert werden!"};
constexpr const char* kProgressTitle = "MARQUIL's Tramel - ";
constexpr const char* kSkinsFolder = "skins";
constexpr int kSkinInfoElement = 21;

QColor Pick(const std::optional<SkinRgb>& colour, const QColor& system) {
    // A QColor made from a QRgb ignores the alpha, so a skin's colour comes out opaque.
    return colour ? QColor(QRgb(*colour)) : system;
}

// The cursor shows the wait until the load is over, whichever way it ends.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

SkinColours ColoursOf(const SkinPalette& palette, bool systemListColours) {
    const QPalette system = QApplication::palette();
    const QColor light = system.color(QPalette::Light), button = system.color(QPalette::Button),
                 dark = system.color(QPalette::Dark), text = system.color(QPalette::WindowText);
    // The caption's colour is picked before the branch, because it stays the skin's even when the
    // list takes the system's.
    const QColor skinText = Pick(palette.text, text);
    if (systemListColours) return {light, button, dark, text, system.color(QPalette::Base), skinText};
    // The values stand in the order of the fields of SkinColours. The list background, fifth,
    // repeats the face colour.
    return {Pick(palette.highlight, light), Pick(palette.face, button),
            Pick(palette.shadow, dark),     skinText,
            Pick(palette.face, button),     skinText};
}

SkinLoader::SkinLoader(SkinFace& face, SkinLoaderContext context) : face_(face), c_(context) {}

fs::path SkinLoader::SkinsFolder() const {
    return fs::path(c_.programDir) / kSkinsFolder;
}

bool SkinLoader::loadSkin(const QString& name) {
    const std::optional<SkinSource> source = LocateSkin(name.toStdString(), SkinsFolder());
    const bool worn = source && Wear(source->file);
    // A standard face that stays is put in order without hiding the window and showing it again.
    if (!worn && face_.Skinned())
        Reface([this] { face_.TakeOff(); });
    else if (!worn)
        face_.TakeOff();
    // The name is kept as it was asked for, not as the path it led to.
    worn_ = worn ? name : QString();
    // The copy comes after the skin is on, so a failed copy costs a message but neither the skin
    // nor the result.
    if (worn && source->copyIntoFolder && !CopySkinIntoFolder(source->file, SkinsFolder())) {
        const std::string file = source->file.filename().string();
        c_.prompter.MessageDialog(std::string(kCopyFailedStart.In(c_.language)) + file +
                                      std::string(kCopyFailedEnd.In(c_.language)),
                                  MsgKind::Error, c_.language, mbOK);
    }
    return worn || name.isEmpty();
}

void SkinLoader::Reface(const std::function<void()>& change) {
    // Asked before hide(), after which the answer would be false for every window.
    const bool shown = c_.window.isVisible();
    c_.window.hide();
    change();
    if (shown) c_.window.show();
}

bool SkinLoader::Wear(const fs::path& file) {
    // Lives until Wear returns, so the normal cursor is back before loadSkin shows a message about
    // the copy.
    const WaitCursor waiting;
    DialogOptions options;
    options.title = kProgressTitle + fs::path(c_.configFileName).filename().string();
    c_.prompter.ShowProgress(std::string(kLoadingSkin.In(c_.language)), 0, c_.language, options);
    // The window changes only once the skin has been read whole and found good.
    const std::optional<SkinBitmap> bitmap = ReadSkinBitmap(QString::fromStdString(file.string()));
    std::optional<Skin> skin = bitmap ? ReadSkin(std::move(*bitmap)) : std::nullopt;
    if (skin) {
        std::optional<SkinInfo> info;
        // Without the info element the trailer is not read and the face is given no info.
        if (skin->elements[kSkinInfoElement]) info = ReadSkinTrailerOf(file);
        Reface([&] {
            face_.Wear(*skin, ColoursOf(skin->palette, c_.systemListColours), std::move(info),
                       [this](int position) { c_.prompter.SetProgress(position); });
        });
        c_.prompter.SetProgress(99);
    }
    // Reached with and without a skin, so a failed read does not leave the dialog open.
    c_.prompter.CloseProgress();
    return skin.has_value();
}

}  // namespace tramel
