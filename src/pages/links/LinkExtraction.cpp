#include "pages/links/LinkExtraction.h"

#include "engine/UrlNames.h"
#include "engine/text/CssAddresses.h"
#include "engine/text/StrDiv.h"
#include "pages/links/AttributeSpans.h"
#include "pages/links/LinkTableIndex.h"
#include "pages/links/LocalName.h"
#include "pages/links/NumberedNames.h"
#include "pages/links/ScriptItems.h"
#include "pages/links/SrcsetCandidates.h"
#include "pages/links/StyleBlocks.h"
#include "platform/Ascii.h"

namespace tramel {
namespace {

// Source and Video name their files only in the attributes the thumbnails bring in (srcset, poster).
enum class Kind { None, A, Area, Frame, IFrame, Layer, Img, Link, Input, Body, Form, Script, Source, Video };

Kind KindOf(std::string_view name) {
    static constexpr std::pair<std::string_view, Kind> kKinds[] = {
        {"a", Kind::A},         {"area", Kind::Area}, {"frame", Kind::Frame},   {"iframe", Kind::IFrame},
        {"layer", Kind::Layer}, {"img", Kind::Img},   {"link", Kind::Link},     {"input", Kind::Input},
        {"body", Kind::Body},   {"form", Kind::Form}, {"script", Kind::Script}, {"source", Kind::Source},
        {"video", Kind::Video}};
    for (auto [known, kind] : kKinds)
        if (name == known) return kind;
    return Kind::None;
}

bool IsAnchor(Kind k) {
    return k == Kind::A || k == Kind::Area;
}
bool IsFrameLike(Kind k) {
    return k == Kind::Frame || k == Kind::IFrame || k == Kind::Layer;
}
bool IsInlineFile(Kind k) {
    return k == Kind::Img || k == Kind::Link || k == Kind::Input || k == Kind::Body || k == Kind::Script;
}

// Whether a link tag names a file the page itself loads to show or run (fetched with the page's
// pictures); the other kinds (author, canonical, next ...) name pages and are only rewritten.
bool IsLoadedByPage(std::string_view rel) {
    const std::string lower = LowerAscii(rel);
    if (lower == "stylesheet") return true;
    for (size_t start = 0; start < lower.size();) {
        const size_t end = std::min(lower.find_first_of(" \t", start), lower.size());
        const std::string_view token = std::string_view(lower).substr(start, end - start);
        for (std::string_view loaded : {"icon", "preload", "modulepreload", "manifest"})
            if (token == loaded) return true;
        start = end + 1;
    }
    return false;
}

std::string_view WithoutFragment(std::string_view link) {
    return CutAt(link, '#');
}

bool IsWebScheme(std::string_view link) {
    return StartsWithNoCase(link, "http:") || StartsWithNoCase(link, "https:");
}

// Links that stay as they are in the saved page: they are absolute already or lead nowhere local.
bool NeedsNoRewrite(std::string_view raw) {
    for (std::string_view scheme : {"http://", "https://", "ftp://", "mailto:", "javascript:", "data:"})
        if (StartsWithNoCase(raw, scheme)) return true;
    return false;
}

// Links that name nothing to fetch: a script, a mail address, or data written into the page itself.
bool NamesNoFile(std::string_view value) {
    for (std::string_view scheme : {"javascript:", "mailto:", "data:"})
        if (StartsWithNoCase(value, scheme)) return true;
    return false;
}

// The value of attribute `name` of `tag` as the page rewriting finds it.
std::string_view SpanValue(std::string_view tag, std::string_view name) {
    const std::optional<AttributeSpan> span = FindAttributeSpan(tag, name);
    return span ? tag.substr(span->start, span->end - span->start) : std::string_view();
}

// The file name a type pattern is matched against; empty when the link names a directory.
std::string TypeNameOf(std::string_view link) {
    constexpr std::string_view kNone = "\x01";
    std::string name = FileNameOfURL(Trim(PercentDecode(link)), kNone);
    return name == kNone ? std::string() : name;
}

class Extractor {
public:
    Extractor(std::string_view pageURL, std::string_view fileName, std::string_view base,
              const LinkRules& rules, LinkTable& table)
        : pageURL_(pageURL), fileName_(fileName), base_(base), rules_(rules), index_(table), names_(index_) {}

    bool selected(Kind kind) const {
        if (kind == Kind::Script) return rules_.loadScripts;
        // Read for the rewrite even when nothing is loaded; the slideshow wants none of them.
        if (kind == Kind::Link) return rules_.loadThumbnails || !rules_.linksOnly;
        if (IsInlineFile(kind) || kind == Kind::Area) return rules_.loadThumbnails;
        if (kind == Kind::A) return rules_.level > -1 || rules_.linksOnly;
        if (kind == Kind::Form) return true;
        return IsFrameLike(kind) && !rules_.linksOnly;
    }

    void visit(std::string_view item) {
        const Kind kind = KindOf(LowerAscii(TagName(item)));
        visitTag(item, kind);
        if (rules_.loadThumbnails && !rules_.linksOnly) takeValueAddresses(item, kind);
    }

    // The addresses of a stylesheet: saved in the "-img/" folder like the page's pictures.
    void takeStylesheet(std::string_view css) {
        const std::vector<CssAddress> found = CssAddresses(css);
        for (auto address = found.rbegin(); address != found.rend(); ++address) takeFile(address->address);
    }

private:
    void visitTag(std::string_view item, Kind kind) {
        if (kind == Kind::None || !selected(kind)) return;
        const std::string src = GetAttr(item, "src");
        if (!src.empty()) {
            // A low-resolution picture is saved as well, before the picture itself.
            const std::string lowsrc = GetAttr(item, "lowsrc");
            if (!lowsrc.empty()) process(item, kind, lowsrc, src);
        }
        process(item, kind, src, src);
    }

    // The files named where a value holds more than one address, or in attributes the Part's tags
    // do not have: every srcset candidate, lazy-loading copies of src and srcset, a video's poster,
    // the urls of a style attribute.
    void takeValueAddresses(std::string_view item, Kind kind) {
        if (kind == Kind::Img || kind == Kind::Source)
            for (std::string_view name : {"srcset", "data-srcset"}) {
                const std::string_view value = SpanValue(item, name);
                const auto candidates = SrcsetCandidates(value);
                for (auto c = candidates.rbegin(); c != candidates.rend(); ++c)
                    takeFile(std::string(value.substr(c->first, c->second - c->first)));
            }
        if (kind == Kind::Img) takeFile(GetAttr(item, "data-src"));
        if (kind == Kind::Video) takeFile(GetAttr(item, "poster"));
        if (const std::string_view style = SpanValue(item, "style"); !style.empty()) takeStylesheet(style);
    }

    void takeFile(std::string value) {
        if (value.empty() || value.starts_with('#') || NamesNoFile(value)) return;
        if (!index_.hasPageText(value)) addEntry(Kind::Img, value, false);
    }

    std::string resolve(std::string_view link) const { return getFullURL(link, base_); }

    // One pass over a tag with `value` taken from its "src" (or "lowsrc"). `written` is the link
    // text that the rewritten page shows, `target` the text whose absolute URL stands for it; both
    // are resolved only when an entry is made.
    void process(std::string_view item, Kind kind, std::string value, const std::string& src) {
        std::string target = value;
        const char* attribute = nullptr;
        if (kind == Kind::Link) attribute = "href";
        if (kind == Kind::Body) attribute = "background";
        if (kind == Kind::Form) attribute = "action";
        if (attribute) target = value = GetAttr(item, attribute);
        std::string raw = value;
        if (kind == Kind::Form) value.clear();  // a form's action is rewritten, never followed
        // A link tag not loaded keeps working from the copy through its absolute address.
        if (kind == Kind::Link && !(rules_.loadThumbnails && IsLoadedByPage(GetAttr(item, "rel"))))
            value.clear();

        bool marked = false;
        if (IsAnchor(kind) || IsFrameLike(kind)) {
            const std::string written = IsAnchor(kind) ? GetAttr(item, "href") : src;
            if (IsAnchor(kind)) {
                target = raw = value = written;
                if (rules_.level == 0) value.clear();
                if (!value.empty() && !rules_.mustContain.empty() &&
                    AmpToChar(value).find(rules_.mustContain) == std::string::npos)
                    value.clear();
            }
            value = WithoutFragment(value);
            applyFilters(kind, value);
            // A page link that is not followed gets a placeholder page in its place. A fragment is no
            // reason for one: "page.html#sec" leads to the saved page, the fragment kept behind it.
            if (rules_.placeholders && !rules_.linksOnly && (IsAnchor(kind) || kind == Kind::Frame) &&
                value != WithoutFragment(written)) {
                marked = true;
                target = raw = value = written;
            }
            if (value.find('#') != std::string::npos) {
                value = WithoutFragment(value);
                raw = value;
            }
            if (value == fileName_) {  // a link to the page itself is rewritten to its address
                // The fragment stays in the page behind the rewritten text: the address has none.
                target = raw = value;
                value.clear();
            }
        } else if (refusedByRobots(value)) {
            value.clear();  // a picture or other inline file keeps working through its absolute address
        }
        if (NamesNoFile(value)) value.clear();
        // An in-page anchor keeps working as written; rewriting it would lead to the online page.
        if (raw.starts_with('#')) return;
        if (value.empty()) {
            if (!raw.empty() && !NeedsNoRewrite(raw)) index_.add(raw, resolve(target), std::string(kNoText));
            return;
        }
        if (!index_.hasPageText(value)) addEntry(kind, value, marked);
    }

    // The settings that keep a link from being followed. They judge the address that would be fetched,
    // not the text as written: " https://other/" and "//other/" lead to another server as plainly as
    // "https://other/", and a base on another server takes the page's relative links there too.
    void applyFilters(Kind kind, std::string& value) const {
        if (value.empty()) return;
        const std::string address = resolve(value);
        if (IsAnchor(kind) && !rules_.selectedPatterns.empty() && rules_.level < 2 &&
            !MatchesAnyPattern(TypeNameOf(address), rules_.selectedPatterns))
            value.clear();  // from level 2 on any type may lead to further pages; "*" keeps "sub/"
        if (rules_.avoidQueries && address.find('?') != std::string::npos) value.clear();
        if (rules_.sameServerOnly && IsWebScheme(address) &&
            LowerAscii(ServerOfURL(address)) != LowerAscii(ServerOfURL(pageURL_)))
            value.clear();
        if (refusedByRobots(value)) value.clear();
    }

    // Only a server whose robots.txt is known already can refuse here; the entries of the others are
    // held back before they start.
    bool refusedByRobots(const std::string& value) const {
        return !value.empty() && rules_.refusedByRobots && rules_.refusedByRobots(resolve(value));
    }

    void addEntry(Kind kind, const std::string& value, bool marked) {
        const std::string absolute = resolve(value);
        // Inline frames are loaded one level beyond the normal depth; marked links get placeholders.
        const bool inlineFrame = kind == Kind::IFrame || kind == Kind::Layer;
        std::string loading = inlineFrame ? "k" + absolute : marked ? "o" + absolute : absolute;
        // A page an ancestor already saved (or the ancestor itself) is not loaded again: the link
        // leads to that copy.
        if (auto saved = index_.firstNoTextLoading(loading, absolute)) {
            index_.setPageText(*saved, value);
            return;
        }
        const LinkDir dir = (IsAnchor(kind) || IsFrameLike(kind)) ? LinkDir::Links : LinkDir::Img;
        std::string local = names_.unique(LocalNameOf(absolute, fileName_, dir, marked));
        index_.add(value, std::move(loading), std::move(local));
    }

    std::string_view pageURL_, fileName_, base_;
    const LinkRules& rules_;
    LinkTableIndex index_;
    NumberedNames names_;
};

// Entries taken over from the parent stand for no text of this page, and their copies lie one
// directory up.
void Inherit(LinkTable& table) {
    for (std::string& page : table.pagelinks) page = std::string(kNoText);
    for (std::string& save : table.savelinks) save = "../" + save;
    table.textsLikeNoText.clear();
}

}  // namespace

bool MattersForLinks(std::string_view item) {
    const std::string name = LowerAscii(TagName(item));
    if (name == "base" || name == "/head" || name == "script" || name == "/script") return true;
    // An attribute needs a blank and a "=": without them every attribute of the tag reads as empty.
    const bool attributes =
        item.find_first_of(" \t") != std::string_view::npos && item.find('=') != std::string_view::npos;
    return attributes && (KindOf(name) != Kind::None || ContainsNoCase(item, "style"));
}

// The page's own entry ends its table.
void AddOwnEntry(LinkTable& table, std::string_view pageURL, const std::string& name) {
    const std::string ownPath = SlashToBackslash(name);
    AddLink(table, std::string(kNoText), std::string(pageURL), ownPath.substr(ownPath.rfind('\\') + 1));
}

std::string generateLists(HtmlItems& tags, std::string_view pageURL, std::string_view fileName,
                          const LinkRules& rules, LinkTable& table, const KeepAlive& keepAlive,
                          std::string_view page) {
    const std::string baseHref = BaseHref(tags);
    const std::string_view base = baseHref.empty() ? pageURL : std::string_view(baseHref);
    const std::string name = fileName.empty() ? std::string("document.htm") : std::string(fileName);
    Inherit(table);
    RemoveScriptItems(tags, rules.loadScripts);  // links in scripts are never seen
    {
        Extractor extractor(pageURL, name, base, rules, table);
        for (size_t i = tags.size(); i-- > 0;) {
            if (i % 50 == 0 && keepAlive) keepAlive();
            extractor.visit(tags[i]);
        }
        if (rules.loadThumbnails && !rules.linksOnly) {
            const auto blocks = StyleBlocks(page);
            for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
                extractor.takeStylesheet(page.substr(block->first, block->second - block->first));
        }
    }
    AddOwnEntry(table, pageURL, name);
    return baseHref;
}

void generateStylesheetLists(std::string_view css, std::string_view sheetURL, std::string_view fileName,
                             LinkTable& table) {
    const std::string name(fileName);
    const LinkRules rules{.loadThumbnails = true};
    {
        Extractor extractor(sheetURL, name, sheetURL, rules, table);
        extractor.takeStylesheet(css);
    }
    AddOwnEntry(table, sheetURL, name);
}

}  // namespace tramel
