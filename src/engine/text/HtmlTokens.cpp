// Splitting a page into tags and text runs, and reading tag names and attributes.
#include <utility>

#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"

namespace tramel {

namespace {

// Whether `c` ends a run of bytes that go into an item unchanged.
constexpr bool EndsPlainRun(char c) {
    return c == '<' || c == '>' || c == '\r' || c == '\n';
}

// The end of the run of plain bytes of `bytes` from `from`: pages are split at every byte, so the bytes
// between the few that matter are copied in one piece, not one by one.
size_t PlainRunEnd(std::string_view bytes, size_t from) {
    while (from < bytes.size() && !EndsPlainRun(bytes[from])) ++from;
    return from;
}

// Hands every item of `bytes` to `take`, in order.
template <typename Take>
void ForEachItem(std::string_view bytes, Take take) {
    std::string item;
    for (size_t at = 0; at < bytes.size(); ++at) {
        const size_t end = PlainRunEnd(bytes, at);
        item.append(bytes.substr(at, end - at));
        if (end == bytes.size()) break;
        at = end;
        const char c = bytes[at];
        if (c == '\r' || c == '\n') {
            // A line break reads as one blank and never doubles a blank before it.
            if (!item.empty() && item.back() == ' ') item.pop_back();
            item.push_back(' ');
        } else if (c == '<') {
            if (!item.empty()) take(std::move(item));
            item.assign(1, '<');
        } else {
            item.push_back(c);
            take(std::move(item));
            item.clear();
        }
    }
    // text after the last tag is not an item
}

}  // namespace

HtmlItems TokenizeHTML(std::string_view bytes) {
    HtmlItems items;
    ForEachItem(bytes, [&items](std::string&& item) { items.push_back(std::move(item)); });
    return items;
}

HtmlItems TokenizeHTML(std::string_view bytes, bool (*keep)(std::string_view item)) {
    size_t count = 0;
    ForEachItem(bytes, [&count, keep](std::string&& item) { count += keep(item) ? 1 : 0; });
    HtmlItems items;
    items.reserve(count);
    ForEachItem(bytes, [&items, keep](std::string&& item) {
        if (keep(item)) items.push_back(std::move(item));
    });
    return items;
}

HtmlItems TextAndTags(std::string_view bytes) {
    HtmlItems items;
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        const bool cutBefore = i == bytes.size() || bytes[i] == '<';
        const bool cutAfter = i < bytes.size() && bytes[i] == '>';
        if (!cutBefore && !cutAfter) continue;
        const size_t end = cutAfter ? i + 1 : i;
        const std::string piece = LineBreaksToSpaces(Trim(bytes.substr(start, end - start)));
        if (!piece.empty()) items.push_back(piece);
        start = end;
    }
    return items;
}

std::string TagName(std::string_view item) {
    if (!item.starts_with('<')) return {};
    item.remove_prefix(1);
    const size_t blank = item.find(' ');
    return std::string(item.substr(0, blank != std::string_view::npos ? blank : item.find('>')));
}

namespace {

// Puts a blank after a closing quote glued to what follows (src="a"alt="b"). Quotes are counted from
// the first character to the last but one.
std::string SeparateQuotedValues(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 16);
    bool inQuote = false;
    for (size_t i = 0; i < text.size(); ++i) {
        result.push_back(text[i]);
        if (text[i] != '"' || i + 1 >= text.size()) continue;
        inQuote = !inQuote;
        if (!inQuote && i + 2 < text.size() && text[i + 1] != ' ') result.push_back(' ');
    }
    return result;
}

// Removes the second quote of a doubled closing quote before a blank (alt="x"" href=...), walking
// the occurrences from the left; an occurrence at the start or after "=" or a blank (an empty value)
// ends the walk. A run of quotes shrinks one quote per occurrence, so it is handled in one piece.
std::string DropDoubledClosingQuotes(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            result.push_back(text[i++]);
            continue;
        }
        const size_t runEnd = std::min(text.find_first_not_of('"', i), text.size());
        const size_t run = runEnd - i;
        if (run < 2 || runEnd == text.size() || text[runEnd] != ' ') {
            result.append(text.substr(i, run));
            i = runEnd;
            continue;
        }
        const bool endsWalk = i == 0 || result.back() == '=' || result.back() == ' ';
        result.append(endsWalk ? 2 : 1, '"');
        if (endsWalk) return result.append(text.substr(runEnd));
        i = runEnd;
    }
    return result;
}

// Blanks around "=" and doubled blanks, in the order they are dropped.
constexpr std::pair<std::string_view, std::string_view> kBlanksToDrop[] = {
    {" =", "="}, {"= ", "="}, {"  ", " "}};

// The tag text made ready for splitting into attributes at blanks.
std::string NormalizeTag(std::string_view item) {
    item = item.substr(std::min(item.find_first_not_of('<'), item.size()));
    item = item.substr(0, item.find('>'));
    std::string text =
        item.find('"') != std::string_view::npos ? SeparateQuotedValues(item) : std::string(item);
    // Tabs count as blanks before blanks are reduced, so tab-indented attributes are read too.
    for (char& c : text)
        if (c == '\t') c = ' ';
    // Every attribute read comes here: the text is copied only where there is something to change.
    for (const auto& [blanks, fewer] : kBlanksToDrop)
        if (text.find(blanks) != std::string::npos) text = ReplaceAll(text, blanks, fewer);
    return text.find("\"\"") == std::string::npos ? text : DropDoubledClosingQuotes(text);
}

std::string_view AttributeValue(std::string_view value) {
    if (value.starts_with('\'')) value.remove_prefix(1);
    if (value.ends_with('\'')) value.remove_suffix(1);
    return value;
}

}  // namespace

std::string GetAttr(std::string_view item, std::string_view name) {
    const std::string text = NormalizeTag(item);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return {};
    const std::string wanted = LowerAscii(name);
    FieldReader attributes(std::string_view(text).substr(blank + 1), " ", "\"");
    for (std::string attribute; attributes.Next(&attribute) && !attribute.empty();) {
        const size_t equals = attribute.find('=');
        if (equals != std::string::npos && LowerAscii(attribute.substr(0, equals)) == wanted)
            return std::string(AttributeValue(std::string_view(attribute).substr(equals + 1)));
    }
    return {};
}

std::string BaseHref(const HtmlItems& items) {
    for (const std::string& item : items) {
        const std::string name = LowerAscii(TagName(item));
        if (name == "base") return GetAttr(item, "href");
        if (name == "/head") break;
    }
    return {};
}

}  // namespace tramel
