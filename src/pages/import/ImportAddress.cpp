#include "pages/import/ImportAddress.h"

#include <algorithm>

#include "engine/LinkEntry.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/import/ImportTexts.h"
#include "platform/Ascii.h"

namespace tramel {
namespace {

// The schemes the transfers fetch over the net; "file:" names a local page.
constexpr std::string_view kNetSchemes[] = {"http://", "https://", "ftp://"};

bool HasNetScheme(std::string_view url) {
    return std::any_of(std::begin(kNetSchemes), std::end(kNetSchemes),
                       [url](std::string_view scheme) { return StartsWithNoCase(url, scheme); });
}

bool HasControlByte(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The start of a long address, enough for the user to recognise it in a message.
std::string Shown(std::string_view url) {
    constexpr size_t kShownBytes = 200;
    if (url.size() <= kShownBytes) return std::string(url);
    return std::string(url.substr(0, Utf8CutPoint(url, kShownBytes))) + "...";
}

// Why `url` (already without its user part) cannot be imported; nothing when it can.
const Bilingual* Problem(std::string_view url) {
    if (url.size() > kMaxAddressBytes) return &kAddressTooLong;
    if (HasControlByte(url)) return &kAddressHasControlBytes;
    if (StartsWithNoCase(url, "file:")) return nullptr;
    if (!HasNetScheme(url)) return &kAddressSchemeNotFetched;
    if (SplitURL(url).host.empty()) return &kAddressWithoutServer;
    return nullptr;
}

// The login the URL's own user part gives: both halves percent-decoded, as a server would read them.
std::string LoginOfUserInfo(std::string_view userInfo) {
    const std::string_view login = userInfo.substr(0, userInfo.size() - 1);  // without the "@"
    const size_t colon = login.find(':');
    if (colon == std::string_view::npos) return {};
    const std::string user = PercentDecode(login.substr(0, colon));
    const std::string password = PercentDecode(login.substr(colon + 1));
    if (user.empty() || password.empty()) return {};
    return user + ":" + password + "|";
}

}  // namespace

std::optional<EnteredAddress> EnterAddress(std::string_view text, char lang, std::string& why) {
    text = Trim(text);
    EnteredAddress entered;
    entered.url = std::string(text);
    if (std::optional<AddressLogin> prefix = SplitLogin(text)) {
        entered.takenOut.emplace_back(text.substr(0, text.size() - prefix->url.size()));
        entered.url = prefix->url;
        if (!prefix->user.empty() && !prefix->password.empty())
            entered.login = prefix->user + ":" + prefix->password + "|";
    }
    const UserInfoSpan span = UserInfoOf(entered.url);
    if (span.length > 0) {
        const std::string userInfo = entered.url.substr(span.at, span.length);
        if (entered.login.empty()) entered.login = LoginOfUserInfo(userInfo);
        entered.takenOut.push_back(userInfo);
        entered.url.erase(span.at, span.length);
    }

    if (entered.url.empty()) {
        why = kNoAddressToImport.In(lang);
        return std::nullopt;
    }
    if (const Bilingual* problem = Problem(entered.url)) {
        why = AddressNotImportedText(Shown(entered.url), *problem, lang);
        return std::nullopt;
    }
    return entered;
}

std::string TitleWithoutLogin(std::string_view title, const EnteredAddress& address) {
    std::string clean(title);
    for (const std::string& taken : address.takenOut) clean = ReplaceAll(clean, taken, "");
    return clean;
}

}  // namespace tramel
