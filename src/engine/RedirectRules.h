#pragma once
// Where a redirect leads: the new address from the location the server gave, the merge that keeps
// the parameters of a query a server shortened on its way to the same page, and what a server may never
// make of an address (a form post, a scheme the engine does not fetch, an endless chain).
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// The absolute address of `location` given while loading `oldUrl`: an http, https or ftp address as it
// stands, a relative one resolved against the old address's server (leading "/") or directory. Empty
// for any other scheme (file:, javascript:, data: ...): such a location is never followed.
std::string RedirectTarget(std::string_view oldUrl, std::string_view location);

struct MergedRedirect {
    std::string url;
    bool merged = false;
};
// When both addresses carry different queries on the same server and the old one has more parameters,
// the old query with every parameter the new one also names replaced by the new value.
MergedRedirect MergeRedirectQuery(std::string_view oldUrl, std::string_view newUrl);

inline constexpr size_t kMaxRedirects = 20;
// `chain` holds every address requested so far, the current one last. A redirect that comes back to one
// of them, or one more than kMaxRedirects in a row, is a chain that never ends.
bool IsRedirectLoop(const std::vector<std::string>& chain, std::string_view next);

// "??" starts form data only in entries the program made: in an address a server supplied every "?"
// that follows another is percent-escaped, so it stays part of the query.
std::string EscapeFormMark(std::string_view url);

// Scheme, host and port (the scheme's default when none is written) agree, in any letter case: a
// login given for one of the addresses may be sent to the other.
bool SameOrigin(std::string_view a, std::string_view b);

// The next step of a redirect chain (`chain` as for IsRedirectLoop): the address to request, or why the
// location is not followed.
struct RedirectHop {
    std::string url;
    bool merged = false;
    std::string refusal;  // empty when followed
};
RedirectHop NextRedirectHop(const std::vector<std::string>& chain, std::string_view location);

}  // namespace tramel
