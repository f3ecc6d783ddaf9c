#include "pages/browser/BrowserTexts.h"

namespace tramel {

const Bilingual kBrowserNotSelected{"No Browser selected!", "Kein Browser ausgewählt!"};
const Bilingual kBrowserLinkNotOpened{"Could not open link", "Der Link konnte nicht geöffnet werden"};
const Bilingual kSelectValidBrowser{
    "Please select a valid Browser and repeat your action !",
    "Bitte geben Sie einen gültigen Browser an und\r\nwiederholen Sie den gewünschten Vorgang !"};
const Bilingual kNoAssociatedBrowser{
    "Tramel could not find a connected Browser !\r\nViewing this Page is only possible with a "
    "Internet-Browser "
    "- many\r\nfunctions of Tramel will also only work with an installed Browser!\r\nSo - please install a "
    "Browser! If there is already one installed - select\r\nthem on the 'Configuration-Panel' under "
    "'import'. MARQUIL-Software\r\nrecommends the 'Netscape-Navigator' versions 3.x and up.",
    "Es wurde kein verknüpfter Browser gefunden !\r\nOhne einen Browser kann die Seite nicht betrachtet "
    "werden -\r\naußerdem sind viele Funktionen von 'Tramel' nur mit einem Browser\r\nverfügbar. Bitte "
    "installieren Sie deshalb einen Browser! Sollte jedoch\r\nschon einer installiert sein, so können Sie "
    "diesen im Konfigurations-\r\nFenster bei 'Import' festlegen. MARQUIL-Software empfiehlt Ihnen,\r\nden "
    "'Netscape-Navigator' ab Version 3.0 zu nutzen."};

std::string BrowserErrorReplyText(const std::string& code, char lang) {
    return (IsGerman(lang) ? "Fehler " : "Error ") + code;
}

}  // namespace tramel
