#pragma once
// The messages of the conversation with the browser and of starting one, in both languages.
#include <string>

#include "ui/Texts.h"

namespace tramel {

extern const Bilingual kBrowserNotSelected;
extern const Bilingual kBrowserLinkNotOpened;
extern const Bilingual kSelectValidBrowser;
extern const Bilingual kNoAssociatedBrowser;
// The box of an error reply: "Error " and the reply's first bytes in hexadecimal.
std::string BrowserErrorReplyText(const std::string& code, char lang);

}  // namespace tramel
