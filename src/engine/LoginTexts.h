#pragma once
// The texts of the login window: those it shows before the first language switch, and both languages.
#include <string_view>

#include "ui/Texts.h"

namespace tramel {

struct LoginWindowTexts {
    std::string_view caption, userLabel, passwordLabel, okButton, cancelButton;
};

inline constexpr LoginWindowTexts kLoginTextsBuiltIn{"passwordForm", "Username:", "Password:", "&ok",
                                                     "&cancel"};
inline constexpr LoginWindowTexts kLoginTextsEnglish{"Authorization...", "Username :", "Password :", "ok",
                                                     "cancel"};
inline constexpr LoginWindowTexts kLoginTextsGerman{"Zugangsdaten...", "Login :", "Passwort :", "OK",
                                                    "Abbrechen"};

// The texts the language switch sets for language character `lang`.
inline const LoginWindowTexts& LoginTexts(char lang) {
    return IsGerman(lang) ? kLoginTextsGerman : kLoginTextsEnglish;
}

}  // namespace tramel
