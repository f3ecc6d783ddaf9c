#include "pages/links/PageRewriter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "pages/links/AddressLookup.h"
#include "pages/links/LinkMatcher.h"
#include "pages/links/StyleBlocks.h"
#include "pages/links/TagEdits.h"
#include "platform/Ascii.h"

namespace tramel {
namespace {

// The delimiters around a link text that rewriting recognises, in the order they are tried.
constexpr std::array<std::pair<char, char>, 12> kForms = {{{'"', '"'},
                                                           {' ', ' '},
                                                           {'=', ' '},
                                                           {'"', '#'},
                                                           {' ', '#'},
                                                           {'=', '#'},
                                                           {'=', '>'},
                                                           {' ', '>'},
                                                           {'\'', '\t'},
                                                           {'\'', '\''},
                                                           {' ', '\t'},
                                                           {'=', '\t'}}};

constexpr std::string_view kCommentOpen = "<!-- Tramel Comment ";
constexpr std::string_view kCommentClose = " Tramel Comment //-->";
constexpr auto kKeepAliveEvery = std::chrono::milliseconds(600);

// The form of a link text between the delimiters `open` and `close`: its index in kForms, or none.
std::optional<size_t> FormOf(char open, char close) {
    for (size_t form = 0; form < kForms.size(); ++form)
        if (kForms[form] == std::pair(open, close)) return form;
    return std::nullopt;
}

// An opening delimiter of a link text in a tag, and the form the text stands in there.
struct FormedOpen {
    size_t open, form;
};

// The opening delimiters, among `opens` (ascending), at which a link text of `length` bytes is
// replaced. Each round takes the first form (in the order above) found anywhere in the rest of the
// tag and goes on after it, so the closing delimiter of one occurrence can open the next. Each form
// keeps its own place in the list, so a late form repeated many times costs no search of the rest per
// round.
std::vector<size_t> ChosenOpens(const std::vector<FormedOpen>& opens, size_t length) {
    std::array<std::vector<size_t>, kForms.size()> byForm;
    for (const FormedOpen& o : opens) byForm[o.form].push_back(o.open);
    std::array<size_t, kForms.size()> next{};
    std::vector<size_t> chosen;
    for (size_t start = 0;;) {
        std::optional<size_t> at;
        for (size_t form = 0; form < kForms.size() && !at; ++form) {
            const std::vector<size_t>& places = byForm[form];
            while (next[form] < places.size() && places[next[form]] < start) ++next[form];
            if (next[form] < places.size()) at = places[next[form]];
        }
        if (!at) return chosen;
        chosen.push_back(*at);
        start = *at + 1 + length;
    }
}

// Replaces the occurrences of `link` in `tag` by `replacement`. Returns whether anything was replaced.
bool ReplaceLink(std::string& tag, std::string_view link, std::string_view replacement) {
    std::vector<FormedOpen> opens;
    for (size_t p = tag.find(link, 1); p != std::string::npos && p + link.size() < tag.size();
         p = tag.find(link, p + 1))
        if (auto form = FormOf(tag[p - 1], tag[p + link.size()])) opens.push_back({p - 1, *form});
    const std::vector<size_t> chosen = ChosenOpens(opens, link.size());
    if (chosen.empty()) return false;
    std::string result;
    size_t copied = 0;
    for (size_t open : chosen) {
        result.append(tag, copied, open + 1 - copied).append(replacement);
        copied = open + 1 + link.size();
    }
    tag = result.append(tag, copied);
    return true;
}

// The entries named in `found`, once each, in table order.
std::vector<size_t> EntriesOf(const std::vector<LinkOccurrence>& found) {
    std::vector<size_t> entries;
    for (const LinkOccurrence& o : found)
        if (entries.empty() || entries.back() != o.entry) entries.push_back(o.entry);
    return entries;
}

class Rewriter {
public:
    Rewriter(LinkTable& table, bool removeScripts)
        : table_(table), matcher_(table), lookup_(table, matcher_), removeScripts_(removeScripts) {}

    // A piece that is not a tag and not the end of the page goes out as it is.
    void copy(std::string_view text) { out_.append(text); }

    // The text of a style block is a stylesheet: its addresses are read by the stylesheet's rules.
    void rewriteStyle(std::string_view css) {
        if (matcher_.empty()) return copy(css);
        out_.append(lookup_.css(css));
    }

    void rewrite(std::string_view piece) {
        std::string withValues;
        if (!matcher_.empty() && MayHoldValueAddresses(piece)) {
            withValues = lookup_.values(std::string(piece));
            piece = withValues;
        }
        const std::vector<LinkOccurrence> found = matcher_.occurrencesIn(piece, 0);
        if (found.empty() && !removeScripts_) return emit(piece);
        std::string tag;
        if (!rewriteInPlace(piece, found, tag)) tag = rewriteEntryByEntry(piece, found);
        if (removeScripts_) CommentScript(tag);
        emit(tag);
    }

    std::string take() { return std::move(out_); }
    void reserve(size_t bytes) { out_.reserve(bytes); }

private:
    std::string_view replacementOf(size_t entry) const {
        const std::string& saved = table_.savelinks[entry];
        return saved == kNoText ? table_.loadinglinks[entry] : saved;
    }

    // Entries work one after the other, each on the tag as the earlier ones left it. Usually no
    // replacement brings up text for a later entry or spoils one of its places, and then every entry
    // replaces at the places the one search of the original tag found. Gives false, and leaves the
    // work to the entry-by-entry rewriting, when a replacement brings up a place for a later entry.
    bool rewriteInPlace(std::string_view piece, const std::vector<LinkOccurrence>& found, std::string& tag) {
        TagEdits edits(piece);
        for (auto group = found.begin(); group != found.end();) {
            const size_t entry = group->entry;
            const auto end = std::find_if(group, found.end(),
                                          [entry](const LinkOccurrence& o) { return o.entry != entry; });
            std::vector<FormedOpen> opens;
            for (auto o = group; o != end; ++o) {
                const auto form = FormOf(piece[o->open], piece[o->close]);
                if (form && !edits.touches(o->open, o->close)) opens.push_back({o->open, *form});
            }
            const size_t length = table_.pagelinks[entry].size();
            const std::vector<size_t> chosen = ChosenOpens(opens, length);
            for (size_t open : chosen) edits.replace(open + 1, open + 1 + length, replacementOf(entry));
            for (size_t open : chosen)
                if (bringsUpLaterEntry(edits, open + 1, entry)) return false;
            group = end;
        }
        tag = edits.text();
        return true;
    }

    // Whether the tag now holds, overlapping the replacement at `start`, a place for an entry after
    // `entry`.
    bool bringsUpLaterEntry(const TagEdits& edits, size_t start, size_t entry) {
        size_t textAt = 0;
        const std::string window = edits.around(start, matcher_.longest() + 1, textAt);
        const size_t textEnd = textAt + replacementOf(entry).size();
        for (const LinkOccurrence& o : matcher_.occurrencesIn(window, entry + 1))
            if (o.open < textEnd && o.close >= textAt) return true;
        return false;
    }

    // The rule as it reads: a replacement may bring up text for a later entry, so the tag is
    // searched again after each change.
    std::string rewriteEntryByEntry(std::string_view piece, const std::vector<LinkOccurrence>& found) {
        std::string tag(piece);
        std::vector<size_t> entries = EntriesOf(found);
        size_t next = 0;
        while (next < entries.size()) {
            const size_t j = entries[next++];
            const std::string& link = table_.pagelinks[j];
            if (link.size() >= tag.size()) continue;
            if (ReplaceLink(tag, link, replacementOf(j))) {
                entries = EntriesOf(matcher_.occurrencesIn(tag, j + 1));
                next = 0;
            }
        }
        return tag;
    }

    // The script becomes one comment from before its opening tag to after its closing tag.
    static void CommentScript(std::string& tag) {
        if (tag.empty()) return;
        const size_t open = FindTextNoCase(tag, "<script ");
        if (open != std::string::npos) tag.insert(open, kCommentOpen);
        const size_t close = FindTextNoCase(tag, "</script>");
        if (close != std::string::npos) {
            tag.insert(close + 9, kCommentClose);
            tag.insert(close, kCommentOpen);
        }
    }

    // Base tags are left out: the rewritten links are relative to the saved file.
    void emit(std::string_view tag) {
        if (!tag.empty() && FindTextNoCase(tag, "<base ") == std::string_view::npos) out_.append(tag);
    }

    LinkTable& table_;
    LinkMatcher matcher_;
    AddressLookup lookup_;
    bool removeScripts_;
    std::string out_;
};

class Pacer {
public:
    explicit Pacer(const KeepAlive& keepAlive) : keepAlive_(keepAlive), last_(Clock::now()) {}
    void tick() {
        if (!keepAlive_ || ++count_ % 64 != 0 || Clock::now() - last_ <= kKeepAliveEvery) return;
        keepAlive_();
        last_ = Clock::now();
    }

private:
    using Clock = std::chrono::steady_clock;
    const KeepAlive& keepAlive_;
    Clock::time_point last_;
    unsigned count_ = 0;
};

void RemoveRewriteOnly(LinkTable& table) {
    size_t kept = 0;
    std::vector<size_t> keptTexts;
    for (size_t i = 0; i < table.savelinks.size(); ++i) {
        if (table.savelinks[i] == kNoText) continue;
        if (table.pagelinks[i] == kNoText && !StandsForNoText(table, i)) keptTexts.push_back(kept);
        if (kept != i) {
            table.pagelinks[kept] = std::move(table.pagelinks[i]);
            table.loadinglinks[kept] = std::move(table.loadinglinks[i]);
            table.savelinks[kept] = std::move(table.savelinks[i]);
        }
        ++kept;
    }
    table.pagelinks.resize(kept);
    table.loadinglinks.resize(kept);
    table.savelinks.resize(kept);
    table.textsLikeNoText = std::move(keptTexts);
}

}  // namespace

std::string newlocalizeLinks(std::string_view source, LinkTable& table, bool removeScripts,
                             const KeepAlive& keepAlive) {
    if (keepAlive) keepAlive();
    Pacer pacer(keepAlive);
    Rewriter rewriter(table, removeScripts);
    rewriter.reserve(source.size() + source.size() / 8);
    // Pieces end before each "<" and after each ">"; a piece ended by "<" that does not begin with
    // "<" is plain text, everything else goes through tag rewriting, the rest of the page included.
    // The text of a style block, which follows the ">" of its tag, is one piece of its own.
    const std::vector<std::pair<size_t, size_t>> styles = StyleBlocks(source);
    auto style = styles.begin();
    size_t start = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        while (style != styles.end() && style->first < i) ++style;
        if (style != styles.end() && i == style->first && start == i) {
            rewriter.rewriteStyle(source.substr(style->first, style->second - style->first));
            i = style->second - 1;
            start = style->second;
            ++style;
            continue;
        }
        const char c = source[i];
        if (c == '<') {
            if (i > start) {
                const std::string_view piece = source.substr(start, i - start);
                if (piece.front() == '<')
                    rewriter.rewrite(piece);
                else
                    rewriter.copy(piece);
            }
            start = i;
        } else if (c == '>') {
            rewriter.rewrite(source.substr(start, i + 1 - start));
            start = i + 1;
        } else {
            continue;
        }
        pacer.tick();
    }
    if (start < source.size()) rewriter.rewrite(source.substr(start));
    RemoveRewriteOnly(table);
    return rewriter.take();
}

std::string localizeStylesheet(std::string_view css, LinkTable& table) {
    const LinkMatcher matcher(table);
    std::string out = matcher.empty() ? std::string(css) : AddressLookup(table, matcher).css(css);
    RemoveRewriteOnly(table);
    return out;
}

}  // namespace tramel
