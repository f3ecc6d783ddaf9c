#pragma once
// Where a redirect leads: the new address from the location the server gave, and the merge that keeps
// the parameters of a query a server shortened on its way to the same page.
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// The absolute address of `location` given while loading `oldUrl`: an http or https address as it
// stands, otherwise resolved against the old address's server (leading "/") or directory.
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

}  // namespace tramel
