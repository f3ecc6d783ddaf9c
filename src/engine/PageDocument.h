#pragma once
// Whether a document is an HTML page for the link follower, decided the same way wherever it comes
// from: the network, the cache, or a hand-over.
#include <cstddef>
#include <string_view>

namespace tramel {

// Enough of a document's beginning to tell a page.
constexpr std::size_t kPageSniffBytes = 1000;

// A page when its first bytes look like HTML or its local name is a page name (".htm", ".cgi"...).
// `firstBytes` may be the whole document or only its first kPageSniffBytes, or empty when the content
// was not read: then the name alone decides. A stylesheet goes to the link follower too, which reads
// the addresses in it.
bool IsPageDocument(std::string_view firstBytes, std::string_view path);

// Whether the local name is a stylesheet's (".css", in any case).
bool IsStylesheetName(std::string_view path);

}  // namespace tramel
