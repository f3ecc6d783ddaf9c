#pragma once
// The texts of the online message: the request sent to the message service, the parts of its reply,
// and the file "info.txt" that keeps the last message for "show infotext".
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

struct OnlineReply {
    std::string version;  // of this message; empty when the service gave none
    std::string link;
    std::string text;
};

// Lines end in LF: line 1 is not used, line 2 is the version, line 3 the link (each trimmed of blanks),
// the rest is the text. A header line is one that an LF ends: a reply that runs out of line ends
// before the text has an empty version and link, and the rest is the text.
OnlineReply SplitOnlineReply(std::string_view reply);

// The form data posted to the service: the language character and the version of the last message.
std::string OnlineRequestBody(char lang, std::string_view version);

// Every CR LF and every lone LF become CR LF.
std::string WithCrLf(std::string_view text);

// "info.txt": the link on the first line, then the lines of the text, all ending in CR LF.
std::string InfoFileText(std::string_view link, std::string_view text);
// The link and the text (its lines joined by CR LF) read back from "info.txt".
OnlineReply ReadInfoFileText(std::string_view content);

// Whether a file last written at `written` was written today, between local midnight and `now`.
bool WrittenToday(std::optional<std::time_t> written, std::time_t now);

// Whether the link may open in a browser: an http or https address (any case).
bool IsWebLink(std::string_view link);

// Bytes from the service as window text: kept when they are UTF-8, else read as Latin-1.
std::string AsUtf8(std::string_view bytes);

}  // namespace tramel
