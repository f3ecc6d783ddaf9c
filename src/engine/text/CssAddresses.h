#pragma once
// The addresses a stylesheet names: the urls of url() and the address after @import. Read by the
// tokenizer rules of CSS Syntax Level 3 (comments, strings with their escapes, unquoted url tokens,
// identifiers with escapes), so an address inside a comment or a string is never taken for one, and in
// one pass over the bytes: stylesheets come from outside.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// One address of a stylesheet: the bytes [start, end) that name it (a whole unquoted url token, or a
// string token with its quotes) and the address they stand for, escapes read.
struct CssAddress {
    size_t start = 0, end = 0;
    std::string address;
    bool urlToken = false;  // an unquoted url(...) token, not a string
    bool operator==(const CssAddress&) const = default;
};

std::vector<CssAddress> CssAddresses(std::string_view css);

// `text` as a CSS string token between `quote`s that reads back as `text`.
std::string CssString(std::string_view text, char quote = '"');

// `css` with each address that `replacement` gives another text for written as that text (a string
// between `quote`s), the rest byte for byte as it was.
std::string RewriteCssAddresses(
    std::string_view css, const std::function<std::optional<std::string>(std::string_view)>& replacement,
    char quote = '"');

}  // namespace tramel
