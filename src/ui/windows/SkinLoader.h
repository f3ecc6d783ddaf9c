#pragma once
// Loads a skin onto the main window: finds its file, reads and checks it under a progress dialog, puts it
// on, and keeps a copy in the skins folder. Whatever cannot be worn leaves the standard face in place.
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "ui/Prompter.h"
#include "ui/windows/SkinLoading.h"

class QWidget;

namespace tramel {

class SkinFace;
struct Skin;
struct SkinColours;
struct SkinPalette;

struct SkinLoaderContext {
    QWidget& window;  // the main window, hidden while its face changes
    const std::string& programDir;
    const std::string& configFileName;
    const char& language;
    const bool& systemListColours;  // the configuration's "list in standard color"
    Prompter& prompter;
};

// The colours of the palette row, the system's where it names none; all the system's for the list and its
// frame when `systemListColours`, the caption keeping the skin's text colour.
SkinColours ColoursOf(const SkinPalette& palette, bool systemListColours);

class SkinLoader : public SkinLoading {
public:
    SkinLoader(SkinFace& face, SkinLoaderContext context);

    bool loadSkin(const QString& name) override;
    // The name of the skin worn, empty with the standard face.
    const QString& Worn() const { return worn_; }
    std::filesystem::path SkinsFolder() const;

private:
    // Reads and wears the skin in `file`; false when it is no skin.
    bool Wear(const std::filesystem::path& file);
    // Runs `change` with the main window hidden, and shows it again if it was shown.
    void Reface(const std::function<void()>& change);

    SkinFace& face_;
    SkinLoaderContext c_;
    QString worn_;
};

}  // namespace tramel
