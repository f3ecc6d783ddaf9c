#include "pages/links/AddressLookup.h"

#include "engine/text/CssAddresses.h"
#include "pages/links/AttributeSpans.h"
#include "pages/links/SrcsetCandidates.h"
#include "platform/Ascii.h"

namespace tramel {
namespace {

// A local path written where an address is read as a URL: the bytes that would end or split the
// address there are percent-encoded, which the browser reads back to the file's name.
std::string LocalPathAsAddress(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (c == ' ' || c == '%' || c == ',' || c == '"' || c == '\'' || c == '(' || c == ')' || c < 0x20) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

bool MayHoldValueAddresses(std::string_view piece) {
    return piece.starts_with('<') && (ContainsNoCase(piece, "srcset") || ContainsNoCase(piece, "style"));
}

std::optional<std::string> AddressLookup::operator()(std::string_view address) const {
    const std::optional<size_t> entry = matcher_.entryOf(address);
    if (!entry) return std::nullopt;
    const std::string& saved = table_.savelinks[*entry];
    return saved == kNoText ? table_.loadinglinks[*entry] : LocalPathAsAddress(saved);
}

std::string AddressLookup::srcset(std::string_view value) const {
    std::string out;
    size_t copied = 0;
    for (auto [start, end] : SrcsetCandidates(value)) {
        const std::optional<std::string> text = (*this)(value.substr(start, end - start));
        if (!text) continue;
        out.append(value, copied, start - copied).append(*text);
        copied = end;
    }
    return out.append(value, copied);
}

std::string AddressLookup::css(std::string_view css, char quote) const {
    return RewriteCssAddresses(
        css, [this](std::string_view address) { return (*this)(address); }, quote);
}

std::string AddressLookup::values(std::string tag) const {
    for (std::string_view name : {"srcset", "data-srcset", "style"}) {
        const std::optional<AttributeSpan> span = FindAttributeSpan(tag, name);
        if (!span) continue;
        const std::string_view value = std::string_view(tag).substr(span->start, span->end - span->start);
        // A CSS string inside a double-quoted value takes the other quote.
        const std::string rewritten =
            name == "style" ? css(value, span->quote == '"' ? '\'' : '"') : srcset(value);
        tag.replace(span->start, span->end - span->start, rewritten);
    }
    return tag;
}

}  // namespace tramel
