#include "engine/text/CssAddresses.h"

#include <utility>

#include "platform/Ascii.h"

namespace tramel {
namespace {

constexpr int kEnd = -1;
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool IsNewline(int c) {
    return c == '\n' || c == '\r' || c == '\f';
}
bool IsWhitespace(int c) {
    return c == ' ' || c == '\t' || IsNewline(c);
}
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
int HexValue(int c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool IsIdentStart(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}
bool IsIdentChar(int c) {
    return IsIdentStart(c) || IsDigit(c) || c == '-';
}
bool IsNonPrintable(int c) {
    return (c >= 0 && c <= 8) || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F;
}
bool IsQuote(int c) {
    return c == '"' || c == '\'';
}

void AppendUtf8(std::string& out, unsigned long code) {
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        out += kReplacementCharacter;
    } else if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// One pass over a stylesheet, token by token; only what can hold an address is kept.
class CssReader {
public:
    explicit CssReader(std::string_view css) : css_(css) {}

    std::vector<CssAddress> read() {
        while (pos_ < css_.size()) step();
        return std::move(found_);
    }

private:
    int peek(size_t ahead = 0) const {
        return pos_ + ahead < css_.size() ? static_cast<unsigned char>(css_[pos_ + ahead]) : kEnd;
    }
    bool validEscape(size_t ahead = 0) const { return peek(ahead) == '\\' && !IsNewline(peek(ahead + 1)); }
    bool startsIdent(size_t ahead = 0) const {
        const int c = peek(ahead);
        if (c == '-')
            return IsIdentStart(peek(ahead + 1)) || peek(ahead + 1) == '-' || validEscape(ahead + 1);
        return IsIdentStart(c) || validEscape(ahead);
    }
    bool startsNumber() const {
        const int c = peek();
        if (c == '+' || c == '-') return IsDigit(peek(1)) || (peek(1) == '.' && IsDigit(peek(2)));
        return IsDigit(c) || (c == '.' && IsDigit(peek(1)));
    }

    void skipNewline() { pos_ += peek() == '\r' && peek(1) == '\n' ? 2 : 1; }

    // After a backslash: the code point it stands for.
    void consumeEscape(std::string& out) {
        if (peek() == kEnd) {
            out += kReplacementCharacter;
            return;
        }
        if (HexValue(peek()) < 0) {
            out += css_[pos_++];
            return;
        }
        unsigned long code = 0;
        for (int digits = 0; digits < 6 && HexValue(peek()) >= 0; ++digits)
            code = code * 16 + HexValue(css_[pos_++]);
        if (IsNewline(peek()))
            skipNewline();
        else if (IsWhitespace(peek()))
            ++pos_;
        AppendUtf8(out, code);
    }

    void consumeIdent(std::string& out) {
        for (;;) {
            if (IsIdentChar(peek())) {
                out += css_[pos_++];
            } else if (validEscape()) {
                ++pos_;
                consumeEscape(out);
            } else {
                return;
            }
        }
    }

    // After the opening quote. False for a string a line break cuts off.
    bool consumeString(int quote, std::string& out) {
        for (;;) {
            const int c = peek();
            if (c == kEnd) return true;
            if (c == quote) {
                ++pos_;
                return true;
            }
            if (IsNewline(c)) return false;
            if (c != '\\') {
                out += css_[pos_++];
                continue;
            }
            ++pos_;
            if (peek() == kEnd) continue;
            if (IsNewline(peek()))
                skipNewline();  // a line continued
            else
                consumeEscape(out);
        }
    }

    // After "url(" when no quote follows. False for a url token spoilt by a quote, a "(" or a blank
    // inside it.
    bool consumeUrl(std::string& out) {
        while (IsWhitespace(peek())) ++pos_;
        for (;;) {
            const int c = peek();
            if (c == kEnd) return true;
            if (c == ')') {
                ++pos_;
                return true;
            }
            if (IsWhitespace(c)) {
                while (IsWhitespace(peek())) ++pos_;
                if (peek() == kEnd) return true;
                if (peek() != ')') return skipBadUrl();
                ++pos_;
                return true;
            }
            if (IsQuote(c) || c == '(' || IsNonPrintable(c)) return skipBadUrl();
            if (c == '\\') {
                if (!validEscape()) return skipBadUrl();
                ++pos_;
                consumeEscape(out);
                continue;
            }
            out += css_[pos_++];
        }
    }

    bool skipBadUrl() {
        std::string ignored;
        for (;;) {
            const int c = peek();
            if (c == kEnd) return false;
            if (c == ')') {
                ++pos_;
                return false;
            }
            if (validEscape()) {
                ++pos_;
                consumeEscape(ignored);
            } else {
                ++pos_;
            }
        }
    }

    void consumeNumber() {
        if (peek() == '+' || peek() == '-') ++pos_;
        while (IsDigit(peek())) ++pos_;
        if (peek() == '.' && IsDigit(peek(1))) {
            ++pos_;
            while (IsDigit(peek())) ++pos_;
        }
        const bool exponent = (peek() == 'e' || peek() == 'E') &&
                              (IsDigit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && IsDigit(peek(2))));
        if (exponent) {
            pos_ += IsDigit(peek(1)) ? 1 : 2;
            while (IsDigit(peek())) ++pos_;
        }
        std::string unit;
        if (startsIdent())
            consumeIdent(unit);
        else if (peek() == '%')
            ++pos_;
    }

    // After an identifier and its "(": "url(" with a quote after it opens a function whose string is
    // the address, else the url token follows.
    void consumeFunction(const std::string& name, size_t start) {
        if (LowerAscii(name) != "url") return;
        while (IsWhitespace(peek()) && IsWhitespace(peek(1))) ++pos_;
        if (IsQuote(peek()) || (IsWhitespace(peek()) && IsQuote(peek(1)))) {
            stringIsAddress_ = true;
            return;
        }
        std::string address;
        if (consumeUrl(address)) found_.push_back({start, pos_, std::move(address), true});
    }

    void step() {
        const size_t start = pos_;
        const int c = peek();
        if (c == '/' && peek(1) == '*') {  // a comment changes nothing of what follows
            const size_t close = css_.find("*/", pos_ + 2);
            pos_ = close == std::string_view::npos ? css_.size() : close + 2;
            return;
        }
        if (IsWhitespace(c)) {
            ++pos_;
            return;
        }
        const bool stringIsAddress = std::exchange(stringIsAddress_, false);
        if (IsQuote(c)) {
            ++pos_;
            std::string text;
            if (consumeString(c, text) && stringIsAddress)
                found_.push_back({start, pos_, std::move(text), false});
            return;
        }
        if (startsNumber()) return consumeNumber();
        if (startsIdent()) {
            std::string name;
            consumeIdent(name);
            if (peek() != '(') return;
            ++pos_;
            return consumeFunction(name, start);
        }
        ++pos_;
        if (c == '@' && startsIdent()) {
            std::string name;
            consumeIdent(name);
            stringIsAddress_ = LowerAscii(name) == "import";
        } else if (c == '#' && (IsIdentChar(peek()) || validEscape())) {
            std::string name;
            consumeIdent(name);
        }
    }

    std::string_view css_;
    size_t pos_ = 0;
    bool stringIsAddress_ = false;  // the next string token, if it comes next, is an address
    std::vector<CssAddress> found_;
};

}  // namespace

std::vector<CssAddress> CssAddresses(std::string_view css) {
    return CssReader(css).read();
}

std::string CssString(std::string_view text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        if (c == quote || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\a ";
        } else if (c == '\r') {
            out += "\\d ";
        } else if (c == '\f') {
            out += "\\c ";
        } else {
            out += c;
        }
    }
    return out + quote;
}

std::string RewriteCssAddresses(
    std::string_view css, const std::function<std::optional<std::string>(std::string_view)>& replacement,
    char quote) {
    std::string out;
    size_t copied = 0;
    for (const CssAddress& found : CssAddresses(css)) {
        const std::optional<std::string> text = replacement(found.address);
        if (!text) continue;
        out.append(css, copied, found.start - copied);
        out += found.urlToken ? "url(" + CssString(*text, quote) + ")" : CssString(*text, quote);
        copied = found.end;
    }
    if (copied == 0) return std::string(css);
    return out.append(css, copied);
}

}  // namespace tramel
