#pragma once
// The texts that show the state of the whole run, in both languages.
#include "ui/Texts.h"

namespace tramel {

inline constexpr Bilingual kRunFiles{" files", " Dateien"};
inline constexpr Bilingual kRunLeftBefore{"", "noch "};
inline constexpr Bilingual kRunLeftAfter{" left", ""};
inline constexpr Bilingual kRunGivenUp{" given up", " aufgegeben"};
// The list of what was given up.
inline constexpr Bilingual kGivenUpCaption{"given up", "aufgegeben"};
inline constexpr Bilingual kGivenUpAddress{"address", "Adresse"};
inline constexpr Bilingual kGivenUpReason{"reason", "Grund"};
inline constexpr Bilingual kRetryAll{"retry all", "alle wiederholen"};
inline constexpr Bilingual kCopyAddresses{"copy addresses", "Adressen kopieren"};
// The desktop notification at the end of a run, and its action (also a menu entry).
inline constexpr Bilingual kRunEndFileSaved{" file saved", " Datei gespeichert"};
inline constexpr Bilingual kRunEndFilesSaved{" files saved", " Dateien gespeichert"};
inline constexpr Bilingual kOpenCopy{"open the copy", "Kopie öffnen"};
inline constexpr Bilingual kNoCopyYet{"No import has saved its start page yet.",
                                      "Noch kein Import hat seine Startseite gespeichert."};
// Follows the counts in the window's title while no new transfer may start.
inline constexpr Bilingual kRunPaused{"paused", "angehalten"};

}  // namespace tramel
