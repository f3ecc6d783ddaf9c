#pragma once
// What an address read inside an attribute value (a srcset candidate, a style attribute's url()) or a
// stylesheet is rewritten to, from the table of the page or stylesheet: the saved copy's path, or the
// absolute address when nothing is saved for it. The delimited forms of the page rewriting cannot find
// these addresses, which stand before a blank or a comma, or inside parentheses.
#include <optional>
#include <string>
#include <string_view>

#include "pages/links/LinkMatcher.h"
#include "pages/links/LinkTable.h"

namespace tramel {

// Whether `piece`, a tag, may have values whose addresses only this lookup finds.
bool MayHoldValueAddresses(std::string_view piece);

class AddressLookup {
public:
    // Both must outlive the lookup.
    AddressLookup(const LinkTable& table, const LinkMatcher& matcher) : table_(table), matcher_(matcher) {}

    // The text `address` is rewritten to, or nothing when the table does not know it.
    std::optional<std::string> operator()(std::string_view address) const;
    // A srcset value with its candidates rewritten.
    std::string srcset(std::string_view value) const;
    // A stylesheet with its addresses rewritten, each a string between `quote`s.
    std::string css(std::string_view css, char quote = '"') const;
    // `tag` with the addresses in its srcset, data-srcset and style values rewritten.
    std::string values(std::string tag) const;

private:
    const LinkTable& table_;
    const LinkMatcher& matcher_;
};

}  // namespace tramel
