#pragma once
// The texts of the frame dialog in both languages.
#include <string_view>

#include "ui/Texts.h"

namespace tramel {

struct FrameWindowTexts {
    std::string_view caption, mainDocument, selectedButton, cancelButton, loadAllButton;
};

inline constexpr FrameWindowTexts kFrameTextsEnglish{"Frame to load:", "Main document:", "selected frame",
                                                     "cancel", "load all"};
inline constexpr FrameWindowTexts kFrameTextsGerman{
    "Auswahl des zu ladenden Rahmens:", "Hauptdokument:", "gewählter Rahmen", "Abbrechen", "alles laden"};

inline const FrameWindowTexts& FrameTexts(char lang) {
    return IsGerman(lang) ? kFrameTextsGerman : kFrameTextsEnglish;
}

}  // namespace tramel
