/*
 * Finds one attribute's value by walking the tag once from left to right, reading names and values
 * in turn. Values of other attributes are read as well, so text inside them is never taken for a
 * name. Offsets count from the start of the tag: in <a href="x y"> the value of href is start 9,
 * end 12, with the double quote.
 */
#include "pages/links/AttributeSpans.h"

#include "platform/Ascii.h"

namespace tramel {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

class TagReader {
public:
    // The position only moves forward, so a reader serves a single search.
    explicit TagReader(std::string_view tag) : tag_(tag) {}

    std::optional<AttributeSpan> find(std::string_view name) {
        skipWhile([](char c) { return c != '>' && c != '/' && !IsBlank(c); });  // "<" and the tag name
        while (pos_ < tag_.size() && tag_[pos_] != '>') {
            skipWhile([](char c) { return IsBlank(c) || c == '/'; });
            const size_t nameStart = pos_;
            // A name may begin with "=", and holds anything up to a blank, "/", ">" or "=".
            if (pos_ < tag_.size() && tag_[pos_] == '=') ++pos_;
            skipWhile([](char c) { return !IsBlank(c) && c != '/' && c != '>' && c != '='; });
            const std::string_view found = tag_.substr(nameStart, pos_ - nameStart);
            skipWhile(IsBlank);
            // An attribute without a value is passed over even when its name matches, and the
            // search goes on.
            if (pos_ >= tag_.size() || tag_[pos_] != '=') continue;
            ++pos_;
            skipWhile(IsBlank);
            const AttributeSpan value = readValue();
            if (SameTextNoCase(found, name)) return value;
        }
        return std::nullopt;
    }

private:
    template <class Pred>
    void skipWhile(Pred pred) {
        while (pos_ < tag_.size() && pred(tag_[pos_])) ++pos_;
    }

    AttributeSpan readValue() {
        if (pos_ < tag_.size() && (tag_[pos_] == '"' || tag_[pos_] == '\'')) {
            const char quote = tag_[pos_++];
            const size_t start = pos_;
            const size_t close = tag_.find(quote, start);
            // Without a closing quote the value runs to the end of the tag, which also ends the
            // search.
            pos_ = close == std::string_view::npos ? tag_.size() : close + 1;
            return {start, close == std::string_view::npos ? tag_.size() : close, quote};
        }
        const size_t start = pos_;
        // A slash does not end an unquoted value, so href=a/b gives a/b.
        skipWhile([](char c) { return !IsBlank(c) && c != '>'; });
        return {start, pos_, 0};
    }

    std::string_view tag_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<AttributeSpan> FindAttributeSpan(std::string_view tag, std::string_view name) {
    return TagReader(tag).find(name);
}

}  // namespace tramel
