#pragma once
// The texts of the online message's dialog, in both languages.
#include <string_view>

#include "ui/Texts.h"

namespace tramel {

inline constexpr Bilingual kOnlineMessageTitle{"Online-Message from MARQUIL-Software...",
                                               "Online-Nachricht von MARQUIL-Software..."};
inline constexpr Bilingual kOnlineMessageClose{"&close", "&schliessen"};
inline constexpr std::string_view kOnlineMessageButton = "onl&ine";

}  // namespace tramel
