#include "pages/PageRewriter.h"

#include <array>
#include <chrono>
#include <utility>
#include <vector>

#include "pages/AsciiText.h"
#include "pages/LinkMatcher.h"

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

// Replaces the occurrences of `link` in `tag` by `replacement`. Each round takes the first form (in
// the order above) found anywhere in the rest of the tag and goes on after it, so the closing
// delimiter of one occurrence can open the next. Returns whether anything was replaced.
bool ReplaceLink(std::string& tag, std::string_view link, std::string_view replacement) {
    std::string result;
    std::string_view rest = tag;
    std::string form(link.size() + 2, '\0');
    form.replace(1, link.size(), link);
    bool replaced = false;
    for (;;) {
        size_t at = std::string_view::npos;
        for (auto [open, close] : kForms) {
            form.front() = open;
            form.back() = close;
            at = rest.find(form);
            if (at != std::string_view::npos) break;
        }
        if (at == std::string_view::npos) break;
        result.append(rest.substr(0, at + 1)).append(replacement);
        rest.remove_prefix(at + 1 + link.size());
        replaced = true;
    }
    if (!replaced) return false;
    result.append(rest);
    tag = std::move(result);
    return true;
}

class Rewriter {
public:
    Rewriter(LinkTable& table, bool removeScripts)
        : table_(table), matcher_(table), removeScripts_(removeScripts) {}

    // A piece that is not a tag and not the end of the page goes out as it is.
    void copy(std::string_view text) { out_.append(text); }

    void rewrite(std::string_view piece) {
        std::vector<size_t> entries = matcher_.entriesIn(piece, 0);
        if (entries.empty() && !removeScripts_) return emit(piece);
        std::string tag(piece);
        // Entries work one after the other, each on the tag as the earlier ones left it; a replacement
        // may bring up text for a later entry, so the tag is searched again after each change.
        size_t next = 0;
        while (next < entries.size()) {
            const size_t j = entries[next++];
            const std::string& link = table_.pagelinks[j];
            if (link.size() >= tag.size()) continue;
            const std::string& saved = table_.savelinks[j];
            if (ReplaceLink(tag, link, saved == kNoText ? table_.loadinglinks[j] : saved)) {
                entries = matcher_.entriesIn(tag, j + 1);
                next = 0;
            }
        }
        if (removeScripts_) CommentScript(tag);
        emit(tag);
    }

    std::string take() { return std::move(out_); }
    void reserve(size_t bytes) { out_.reserve(bytes); }

private:
    // The script becomes one comment from before its opening tag to after its closing tag.
    static void CommentScript(std::string& tag) {
        if (tag.empty()) return;
        const size_t open = FindLowered(tag, "<script ");
        if (open != std::string::npos) tag.insert(open, kCommentOpen);
        const size_t close = FindLowered(tag, "</script>");
        if (close != std::string::npos) {
            tag.insert(close + 9, kCommentClose);
            tag.insert(close, kCommentOpen);
        }
    }

    // Base tags are left out: the rewritten links are relative to the saved file.
    void emit(std::string_view tag) {
        if (!tag.empty() && FindLowered(tag, "<base ") == std::string_view::npos) out_.append(tag);
    }

    LinkTable& table_;
    LinkMatcher matcher_;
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
    size_t start = 0;
    for (size_t i = 0; i < source.size(); ++i) {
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

}  // namespace tramel
