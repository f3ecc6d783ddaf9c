#pragma once
// An address as it enters an import (typed, pasted, dropped, captured from the browser or given on the
// command line): checked for a scheme this program fetches, and with the user name and password it may
// carry ("http://user:pw@host/", or the login prefix "user:pw|http://host/") taken out, so that they
// travel as the entry's login and never reach a folder name, a log, a marker file or a report page.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// Far longer than any address a server takes; a longer text is not one.
inline constexpr std::size_t kMaxAddressBytes = 8 * 1024;

struct EnteredAddress {
    std::string url;    // without user name and password
    std::string login;  // the login prefix (user ":" password "|") the address carried; empty without one
    // The texts taken out ("user:password|" in front, "user:password@" in the URL), to be taken out of the
    // title too.
    std::vector<std::string> takenOut;
};

// `text` (trimmed) as an import takes it; nothing when it cannot be imported, with the reason for the user
// in `why` (in the language `lang`, the address shown without its password).
std::optional<EnteredAddress> EnterAddress(std::string_view text, char lang, std::string& why);

// `title` without the user part the address carried: a drop without a title is titled with its address.
std::string TitleWithoutLogin(std::string_view title, const EnteredAddress& address);

}  // namespace tramel
