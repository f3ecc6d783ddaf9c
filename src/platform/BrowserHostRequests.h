#pragma once
// What the browser's helper makes of the program's requests on the browser link, and of the extension's
// answers: the requests become messages for the extension, the answers become replies in the forms the
// program reads (BrowserLink.h).
#include <QJsonObject>
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

// The reply "saved" that follows a save request once the file is complete.
inline constexpr std::string_view kSavedReply = "saved";
// Whatever the browser gives back to an open request that it took.
inline constexpr std::string_view kTakenReply = "1";

// A request of the program as a message for the extension ("request": "windowInfo", "open" with "url",
// "save" with "url" and "file", "activate"); nothing, with the reason, for a request that is none of
// these or names an address or file that may not be handed on.
std::optional<QJsonObject> ExtensionRequest(std::string_view topic, std::string_view item, std::string& why);

// An address from the browser as the program takes it: only web and FTP addresses, without control bytes.
bool IsAddressFromBrowser(std::string_view address);

// The window information reply, "address","title": a quote in the address is encoded, one in the title
// becomes an apostrophe, control bytes in the title become blanks. Empty, which the program reads as "no
// page", when the address is not one the program takes.
std::string WindowInfoReply(std::string_view address, std::string_view title);

// An error reply: its first byte 0xFF, then `code` in three bytes.
std::string ErrorReply(unsigned code);

// The page text the extension captured, in the bytes the file gets: Latin-1 for a page the browser read
// as Latin-1 or windows-1252 when every character fits, UTF-8 otherwise.
std::string PageBytes(const QString& text, const QString& charset);

}  // namespace tramel
